// Seeds of the framework's fuzz targets, written with its own fixture writers.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "framework/config/IniText.h"
#include "framework/resources/FileList.h"
#include "framework/testing/TableFileWriter.h"
#include "platform/fuzzing/SeedWriter.h"

namespace {

using Corvane::testing::TableDamage;

// The table reader target: one byte choosing the form, then the bytes.
enum class TableForm : std::uint8_t { Restored = 0, WholeFile = 1, RowByRow = 2 };

// Puts the form in front as the first byte, which the target strips before reading. It tests bit 2
// first, then bit 1, and takes 0 as restored bytes, so the enum values must stay in step with
// those tests.
std::vector<std::uint8_t> Form(TableForm form, std::vector<std::uint8_t> bytes) {
  bytes.insert(bytes.begin(), static_cast<std::uint8_t>(form));
  return bytes;
}

void TableSeeds(fuzzing::SeedWriter& seeds) {
  constexpr const char* kTarget = "framework_fuzz_table_reader";
  const auto rows = Corvane::testing::RoleTableRows(3);
  seeds.Add(kTarget, "restored-role", Form(TableForm::Restored, Corvane::testing::TableBytes(rows)));
  // The first row alone, for a table without any data rows.
  seeds.Add(kTarget, "restored-header-only", Form(TableForm::Restored, Corvane::testing::TableBytes({rows[0]})));
  const std::pair<const char*, TableDamage> files[] = {
      {"file-role", TableDamage::None},
      {"file-damaged-zlib", TableDamage::DamagedZlib},
      {"file-truncated-cells", TableDamage::TruncatedCells},
      {"file-oversized-row-count", TableDamage::OversizedRowCount},
      {"file-overflowing-counts", TableDamage::OverflowingCounts},
  };
  for (const auto& [name, damage] : files) {
    // Each file is seeded twice because the target reads whole files and single rows through
    // different parser calls.
    seeds.Add(kTarget, name, Form(TableForm::WholeFile, Corvane::testing::TableFile(rows, damage)));
    seeds.Add(kTarget, std::string("rows-") + name, Form(TableForm::RowByRow, Corvane::testing::TableFile(rows, damage)));
  }
}

// The client's settings in the forms the reader takes and refuses.
void IniSeeds(fuzzing::SeedWriter& seeds) {
  constexpr const char* kTarget = "framework_fuzz_ini_text";
  seeds.Add(kTarget, "client",
            "[Config]\nDebugMode=0\nUpdateMode=0\nLuaBundleMode=1\nTimerInterval=1\nGameFrameRate=30\n"
            "Corvane=Corvane\nWebUrl=http://127.0.0.1:10000/android/\nPackageList=lua\n");
  // Covers a byte order mark, both comment signs, a key ahead of any section, CRLF ends, a leap
  // day, the smallest 64-bit integer and a last line without an end. Key occurs twice, and its
  // second line holds two equals signs: the target allows none in a key, so the split has to come
  // at the first.
  seeds.Add(kTarget, "typed-values",
            "\xEF\xBB\xBF; comment\r\n# comment\r\ntop = level \r\n[Config]\r\nKey=QUJD\r\nWhen=2026-12-27 "
            "05:30:00\r\n"
            "Day=2024-02-29\r\nRatio=1.5e3\r\nLong=-9223372036854775808\r\nKey=later=wins");
  // The "long=" line is five bytes over kMaxLineBytes, as the value alone fills the limit. A good
  // line follows the bad ones.
  seeds.Add(kTarget, "refused-lines",
            "[Config\nlost=1\n[Config]\nno equals\n=no key\nlong=" +
                std::string(Corvane::IniText::kMaxLineBytes, 'x') + "\nkept=1\n");
}

void FileListSeeds(fuzzing::SeedWriter& seeds) {
  constexpr const char* kTarget = "framework_fuzz_file_list";
  // 32 digits, the last six in upper case, while the target aborts on any parsed MD5 that is not
  // lower case.
  const std::string md5 = "0123456789abcdef0123456789ABCDEF";
  // The sizes include 0 and the largest unsigned 64-bit value, and one path has a space in it.
  seeds.Add(kTarget, "package",
            Corvane::FileList::Format({{"lua/lua.unity3d", md5, 1024},
                                       {"lua/lua_main.unity3d", md5, 0},
                                       {"Config/files list.bin", md5, 18446744073709551615ULL}},
                                      "20261227"));
  seeds.Add(kTarget, "crlf-extra-fields", "a/b.txt|" + md5 + "|12|more\r\n\r\nc|" + md5 + "|0\r\nlast");
  // Joined to "/package" this normalises to "/outside", so the target aborts if the parser ever
  // returns the entry.
  seeds.Add(kTarget, "leaving-path", "../outside|" + md5 + "|1\nlast\n");
}

}  // namespace

int main(int argc, char** argv) {
  fuzzing::SeedWriter seeds(argc, argv);
  TableSeeds(seeds);
  IniSeeds(seeds);
  FileListSeeds(seeds);
  // Comes after all seeds are added, as its result is the exit status.
  return seeds.Finish();
}
