#include "framework/tables/GameDataTableParser.h"

#include <cstring>
#include <fstream>
#include <limits>

#include "framework/tables/TableScrambleKey.h"

namespace Corvane::ReadExcel {
namespace {

using ParserResult = Result<GameDataTableParser>;

// Bounded little-endian reader of the restored bytes' two counts; a read that would pass the end fails.
class Cursor {
 public:
  explicit Cursor(std::span<const std::uint8_t> bytes) noexcept : m_Bytes(bytes) {}

  [[nodiscard]] std::size_t Left() const noexcept { return m_Bytes.size() - m_Position; }
  [[nodiscard]] std::size_t Position() const noexcept { return m_Position; }

  [[nodiscard]] std::optional<std::int32_t> ReadInt32() noexcept {
    if (Left() < 4) return std::nullopt;
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | m_Bytes[m_Position + static_cast<std::size_t>(i)];
    m_Position += 4;
    return static_cast<std::int32_t>(value);
  }

 private:
  std::span<const std::uint8_t> m_Bytes;
  std::size_t m_Position = 0;
};

}  // namespace

ParserResult GameDataTableParser::Open(const std::string& path) {
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) return ParserResult::Fail("cannot open table file " + path);
  const std::streamoff size = file.tellg();
  if (size < 0) return ParserResult::Fail("cannot read table file " + path);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  file.seekg(0);
  if (!file.read(reinterpret_cast<char*>(bytes.data()), size)) return ParserResult::Fail("cannot read table file " + path);
  auto parser = FromFileBytes(bytes);
  if (!parser) return ParserResult::Fail(path + ": " + parser.Error());
  return parser;
}

ParserResult GameDataTableParser::FromFileBytes(std::span<const std::uint8_t> file) {
  auto inflated = ZlibHelper::DeCompressBytes(file, maxInflatedBytes);
  if (!inflated) return ParserResult::Fail(inflated.Error());
  std::vector<std::uint8_t> bytes = std::move(inflated).Value();
  XorScramble(bytes);
  return FromRestoredBytes(std::move(bytes));
}

ParserResult GameDataTableParser::FromRestoredBytes(std::vector<std::uint8_t> bytes) {
  GameDataTableParser parser;
  parser.m_Bytes = std::move(bytes);
  if (parser.m_Bytes.size() > std::numeric_limits<std::uint32_t>::max())
    return ParserResult::Fail("table data longer than 4 GiB");
  Cursor cursor(parser.m_Bytes);
  const auto rows = cursor.ReadInt32();
  const auto columns = cursor.ReadInt32();
  if (!rows || !columns) return ParserResult::Fail("table header is shorter than its two counts");
  if (*rows < 0 || *columns < 0)
    return ParserResult::Fail("table has a negative count: " + std::to_string(*rows) + " rows, " +
                              std::to_string(*columns) + " columns");
  // Every cell takes at least its two length bytes, so counts that need more than what is left
  // cannot be right; checked in 64 bits, where R x C x 2 of two int32 values cannot overflow.
  const std::uint64_t cells = static_cast<std::uint64_t>(*rows) * static_cast<std::uint64_t>(*columns);
  if (cells * 2 > cursor.Left())
    return ParserResult::Fail("table counts (" + std::to_string(*rows) + " x " + std::to_string(*columns) +
                              ") exceed its " + std::to_string(cursor.Left()) + " data bytes");
  if (*rows < kFirstDataRow)
    return ParserResult::Fail("table has " + std::to_string(*rows) + " rows, fewer than its 3 header rows");
  parser.m_Row = *rows;
  parser.m_Column = *columns;
  const auto columnCount = static_cast<std::size_t>(*columns);
  parser.m_FieldName.reserve(columnCount);

  // Without columns there is nothing to read, however many rows are claimed. The data rows' cells
  // are written in place (the count was checked against the bytes above).
  if (columnCount > 0)
    parser.m_GameData.resize(static_cast<std::size_t>(*rows - kFirstDataRow) * columnCount);
  Cell* cell = parser.m_GameData.data();
  const std::uint8_t* data = parser.m_Bytes.data();
  const std::size_t end = parser.m_Bytes.size();
  std::size_t at = cursor.Position();
  for (int r = 0; columnCount > 0 && r < *rows; ++r) {
    for (int c = 0; c < *columns; ++c) {
      if (end - at < 2 || end - at - 2 < static_cast<std::size_t>(data[at] | (data[at + 1] << 8)))
        return ParserResult::Fail("table data ends inside the cell at row " + std::to_string(r) + ", column " +
                                  std::to_string(c));
      const auto length = static_cast<std::uint32_t>(data[at] | (data[at + 1] << 8));
      const auto offset = static_cast<std::uint32_t>(at + 2);
      at = offset + length;
      if (r >= kFirstDataRow) {
        *cell++ = Cell{offset, length};
      } else if (r == 0) {
        const std::string_view name(reinterpret_cast<const char*>(data) + offset, length);
        parser.m_FieldName.push_back(name);
        parser.m_FieldNameDic[name] = c;
      }
    }
  }
  return parser;
}

std::optional<std::string_view> GameDataTableParser::GetFieldValue(std::string_view fieldName) const {
  const std::optional<int> column = FieldIndex(fieldName);
  return column ? GetFieldValue(*column) : std::nullopt;
}

std::optional<int> GameDataTableParser::FieldIndex(std::string_view fieldName) const {
  const auto found = m_FieldNameDic.find(fieldName);
  return found == m_FieldNameDic.end() ? std::nullopt : std::optional<int>(found->second);
}

void GameDataTableParser::Dispose() noexcept {
  m_FieldNameDic.clear();
  m_FieldName.clear();
  m_GameData.clear();
  m_Bytes.clear();
  m_Row = 0;
  m_Column = 0;
}

}  // namespace Corvane::ReadExcel
