#include "framework/tables/GameDataTableParser.h"

#include <cstring>
#include <fstream>
#include <limits>

#include "framework/tables/TableScrambleKey.h"

namespace Corvane::ReadExcel {
namespace {

using ParserResult = Result<GameDataTableParser>;

constexpr std::size_t kHeaderBytes = 8;

std::int32_t ReadInt32(const std::uint8_t* at) noexcept {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | at[i];
  return static_cast<std::int32_t>(value);
}

std::size_t CellLength(const std::uint8_t* at) noexcept {
  return static_cast<std::size_t>(at[0] | (at[1] << 8));
}

}  // namespace

// Walks from cell to cell over what has arrived so far and stops where the next cell is not yet
// whole; Check, once all bytes are there, gives the first fault in the order the format is read:
// the size, the header, the counts, then the cells.
class GameDataTableParser::CellWalk {
 public:
  void Advance(std::span<const std::uint8_t> data) noexcept {
    if (!m_Counted) {
      if (data.size() < kHeaderBytes) return;
      m_Counted = true;
      m_Rows = ReadInt32(data.data());
      m_Columns = ReadInt32(data.data() + 4);
      if (m_Rows >= 0 && m_Columns >= 0)
        m_Cells = static_cast<std::uint64_t>(m_Rows) * static_cast<std::uint64_t>(m_Columns);
    }
    const std::uint8_t* bytes = data.data();
    const std::size_t end = data.size();
    std::size_t at = m_At;
    std::uint64_t walked = m_Walked;
    while (walked < m_Cells && end - at >= 2) {
      const std::size_t next = at + 2 + CellLength(bytes + at);
      if (next > end) break;
      at = next;
      ++walked;
    }
    m_At = at;
    m_Walked = walked;
  }

  // Empty when the whole of `data` (everything Advance saw) is a sound table.
  [[nodiscard]] std::string Check(std::span<const std::uint8_t> data) const {
    if (data.size() > std::numeric_limits<std::uint32_t>::max()) return "table data longer than 4 GiB";
    if (!m_Counted) return "table header is shorter than its two counts";
    if (m_Rows < 0 || m_Columns < 0)
      return "table has a negative count: " + std::to_string(m_Rows) + " rows, " + std::to_string(m_Columns) +
             " columns";
    // Every cell takes at least its two length bytes, so counts that need more than what is left
    // cannot be right; in 64 bits, where R x C x 2 of two int32 values cannot overflow.
    const std::size_t left = data.size() - kHeaderBytes;
    if (m_Cells * 2 > left)
      return "table counts (" + std::to_string(m_Rows) + " x " + std::to_string(m_Columns) + ") exceed its " +
             std::to_string(left) + " data bytes";
    if (m_Rows < kFirstDataRow)
      return "table has " + std::to_string(m_Rows) + " rows, fewer than its 3 header rows";
    if (m_Walked < m_Cells) {
      const auto columns = static_cast<std::uint64_t>(m_Columns);
      return "table data ends inside the cell at row " + std::to_string(m_Walked / columns) + ", column " +
             std::to_string(m_Walked % columns);
    }
    return {};
  }

  [[nodiscard]] int Rows() const noexcept { return m_Rows; }
  [[nodiscard]] int Columns() const noexcept { return m_Columns; }

 private:
  bool m_Counted = false;
  std::int32_t m_Rows = 0;
  std::int32_t m_Columns = 0;
  std::uint64_t m_Cells = 0;  // R x C once counted and neither is negative
  std::uint64_t m_Walked = 0;
  std::size_t m_At = kHeaderBytes;  // the first cell not yet walked
};

ParserResult GameDataTableParser::Open(const std::string& path) {
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) return ParserResult::Fail("cannot open table file " + path);
  const std::streamoff size = file.tellg();
  if (size < 0) return ParserResult::Fail("cannot read table file " + path);
  ByteBuffer bytes(static_cast<std::size_t>(size));
  file.seekg(0);
  if (!file.read(reinterpret_cast<char*>(bytes.data()), size)) return ParserResult::Fail("cannot read table file " + path);
  auto parser = FromFileBytes(bytes);
  if (!parser) return ParserResult::Fail(path + ": " + parser.Error());
  return parser;
}

ParserResult GameDataTableParser::FromFileBytes(std::span<const std::uint8_t> file) {
  // Each piece is restored and walked while zlib has just written it.
  CellWalk walk;
  auto inflated = ZlibHelper::DeCompressBytes(file, maxInflatedBytes, [&walk](std::span<std::uint8_t> data, std::size_t from) {
    XorScramble(data.subspan(from), from);
    walk.Advance(data);
  });
  if (!inflated) return ParserResult::Fail(inflated.Error());
  return FromWalkedBytes(std::move(inflated).Value(), walk);
}

ParserResult GameDataTableParser::FromRestoredBytes(std::span<const std::uint8_t> bytes) {
  CellWalk walk;
  walk.Advance(bytes);
  return FromWalkedBytes(ByteBuffer(bytes.begin(), bytes.end()), walk);
}

ParserResult GameDataTableParser::FromWalkedBytes(ByteBuffer bytes, const CellWalk& walk) {
  if (std::string fault = walk.Check(bytes); !fault.empty()) return ParserResult::Fail(std::move(fault));
  GameDataTableParser parser;
  parser.m_Bytes = std::move(bytes);
  parser.m_Row = walk.Rows();
  parser.m_Column = walk.Columns();
  const auto columnCount = static_cast<std::size_t>(parser.m_Column);
  // Without columns there is nothing to read, however many rows are claimed.
  if (columnCount == 0) return parser;
  parser.m_FieldName.reserve(columnCount);
  parser.m_RowCells.resize(columnCount);
  const std::uint8_t* data = parser.m_Bytes.data();
  std::size_t at = kHeaderBytes;
  for (std::size_t c = 0; c < columnCount; ++c) {
    const std::size_t length = CellLength(data + at);
    const std::string_view name(reinterpret_cast<const char*>(data) + at + 2, length);
    parser.m_FieldName.push_back(name);
    parser.m_FieldNameDic[name] = static_cast<int>(c);
    at += 2 + length;
  }
  for (std::size_t c = 0; c < 2 * columnCount; ++c) at += 2 + CellLength(data + at);
  parser.m_NextRow = at;
  if (!parser.Eof()) parser.DecodeRow();
  return parser;
}

void GameDataTableParser::DecodeRow() noexcept {
  const std::uint8_t* data = m_Bytes.data();
  std::size_t at = m_NextRow;
  for (Cell& cell : m_RowCells) {
    const auto length = static_cast<std::uint32_t>(CellLength(data + at));
    cell = Cell{static_cast<std::uint32_t>(at + 2), length};
    at += 2 + length;
  }
  m_NextRow = at;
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
  m_RowCells.clear();
  m_Bytes.clear();
  m_Row = 0;
  m_Column = 0;
}

}  // namespace Corvane::ReadExcel
