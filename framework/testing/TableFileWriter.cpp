/*
 * Builds table files in memory in two stages: TableBytes lays out counts and cells, then PackTable
 * scrambles and compresses them. TableFile picks the stage at which to do damage. Changes before
 * packing leave a valid zlib stream around bad contents, while changes after packing break the
 * stream itself.
 */
#include "framework/testing/TableFileWriter.h"

#include <zlib.h>

#include <cassert>
#include <fstream>
#include <limits>
#include <stdexcept>

#include "framework/tables/TableScrambleKey.h"

namespace Corvane::testing {
namespace {

void PutInt32(std::vector<std::uint8_t>& out, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  // Lowest byte first: 3 becomes 03 00 00 00. The unsigned copy keeps the shifts well defined for
  // negative counts, and -1 becomes FF FF FF FF.
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(bits >> shift));
}

}  // namespace

std::vector<std::uint8_t> TableBytes(const TableRows& rows, std::optional<std::int32_t> rowCount,
                                     std::optional<std::int32_t> columnCount) {
  std::vector<std::uint8_t> out;
  PutInt32(out, rowCount.value_or(static_cast<std::int32_t>(rows.size())));
  // The first row alone sets the column count; later rows are written as they are, even when their
  // length differs.
  PutInt32(out, columnCount.value_or(rows.empty() ? 0 : static_cast<std::int32_t>(rows.front().size())));
  for (const auto& row : rows) {
    for (const std::string& cell : row) {
      // The length prefix has two bytes, so a cell may hold at most 65535 bytes, counted in bytes
      // and not characters.
      assert(cell.size() <= std::numeric_limits<std::uint16_t>::max());
      // Low byte first: a 300-byte cell is preceded by 2C 01.
      out.push_back(static_cast<std::uint8_t>(cell.size()));
      out.push_back(static_cast<std::uint8_t>(cell.size() >> 8));
      out.insert(out.end(), cell.begin(), cell.end());
    }
  }
  return out;
}

std::vector<std::uint8_t> PackTable(std::vector<std::uint8_t> restored) {
  // Scrambling comes before compression, so a reader has to inflate first and unscramble second.
  // It works in place on this function's own copy.
  ReadExcel::XorScramble(restored);
  // Goes in as the buffer's capacity, the worst case for this input, and comes back as the bytes
  // used, to which the buffer is then cut.
  uLongf size = compressBound(static_cast<uLong>(restored.size()));
  std::vector<std::uint8_t> out(size);
  if (compress2(out.data(), &size, restored.data(), static_cast<uLong>(restored.size()), Z_BEST_COMPRESSION) != Z_OK)
    throw std::runtime_error("compress2 failed");
  out.resize(size);
  return out;
}

std::vector<std::uint8_t> TableFile(const TableRows& rows, TableDamage damage) {
  const auto rowCount = static_cast<std::int32_t>(rows.size());
  const auto columns = rows.empty() ? 0 : static_cast<std::int32_t>(rows.front().size());
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  switch (damage) {
    case TableDamage::None:
      return PackTable(TableBytes(rows));
    case TableDamage::DamagedZlib: {
      std::vector<std::uint8_t> file = PackTable(TableBytes(rows));
      // The middle byte lies past the two-byte header and before the four-byte checksum, so the
      // flip lands in the deflate data.
      file[file.size() / 2] ^= 0x10;
      return file;
    }
    case TableDamage::TruncatedStream: {
      std::vector<std::uint8_t> file = PackTable(TableBytes(rows));
      file.resize(file.size() / 2);
      return file;
    }
    case TableDamage::WrongChecksum: {
      std::vector<std::uint8_t> file = PackTable(TableBytes(rows));
      // A zlib stream ends with its checksum, so the data still inflates in full and only the
      // final comparison fails.
      file.back() ^= 0x01;
      return file;
    }
    case TableDamage::TruncatedCells: {
      std::vector<std::uint8_t> restored = TableBytes(rows);
      // Removed before packing, so stream and checksum are valid and the loss shows only when the
      // cells are read. The rows must not be empty, or the byte comes off the column count.
      restored.pop_back();
      return PackTable(std::move(restored));
    }
    case TableDamage::NegativeRowCount:
      return PackTable(TableBytes(rows, -1, columns));
    case TableDamage::NegativeColumnCount:
      return PackTable(TableBytes(rows, rowCount, -1));
    case TableDamage::OversizedRowCount:
      // With ten columns this claims 1073741823 rows and over ten billion cells, a product that no
      // longer fits in 32 bits.
      return PackTable(TableBytes(rows, kMax / 2, columns));
    case TableDamage::OverflowingCounts:
      // The product is close to 2^62, which overflows 32-bit arithmetic but still fits in 64 bits.
      return PackTable(TableBytes(rows, kMax, kMax));
  }
  return {};
}

void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A failed open also leaves the stream in a failed state, so this one check covers opening and
  // writing.
  if (!file) throw std::runtime_error("cannot write " + path.string());
}

TableRows RoleTableRows(int dataRows) {
  TableRows rows = {
      {"Id", "name", "quality", "skin", "coinPrice", "discountPrice", "diamondPrice", "preformName", "headImg",
       "desc"},
      {"int", "string", "int", "string", "int", "int", "int", "string", "string", "string"},
      {"编号", "名字", "品质", "皮肤", "金币", "折扣", "钻石", "预制", "头像", "描述"},
  };
  for (int i = 1; i <= dataRows; ++i) {
    const std::string n = std::to_string(i);
    // Row 7, for example, has quality 2, coinPrice 1007, discountPrice 807 and diamondPrice 21.
    // With dataRows at 0 or below, only the three leading rows are returned.
    rows.push_back({n, "英雄" + n, std::to_string(i % 5), "skin_" + n, std::to_string(1000 + i),
                    std::to_string(800 + i), std::to_string(i * 3), "Hero" + n, "head_" + n,
                    "第" + n + "号英雄的描述"});
  }
  return rows;
}

}  // namespace Corvane::testing
