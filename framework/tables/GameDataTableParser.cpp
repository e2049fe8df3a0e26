#include "framework/tables/GameDataTableParser.h"

#include <algorithm>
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

// Walks from cell to cell over what has arrived so far, noting where each starts, and stops where
// the next cell is not yet whole; Check, once all bytes are there, gives the first fault in the
// order the format is read: the size, the header, the counts, then the cells. With a sink, each row
// is handed out as soon as it is walked and only its own cell starts are kept.
class GameDataTableParser::CellWalk {
 public:
  // `expectedBytes`: about how long the data will be, to size the cell list once in the usual case.
  explicit CellWalk(std::size_t expectedBytes, RowSink* sink = nullptr) noexcept
      : m_ExpectedBytes(expectedBytes), m_Sink(sink) {}

  void Advance(std::span<const std::uint8_t> data) {
    // Cell starts are 32-bit: longer data, which Check refuses first, is not walked, so no row is
    // handed out with a wrapped start.
    if (data.size() > kMaxBytes) return;
    if (!m_Counted) {
      if (data.size() < kHeaderBytes) return;
      Count(data);
    }
    if (m_Sink == nullptr) {
      (void)WalkCells(data, m_Cells);
      return;
    }
    while (m_Walked < m_Cells && WalkCells(data, m_RowEnd)) EndRow(data);
  }

  // Empty when the whole of `data` (everything Advance saw) is a sound table.
  [[nodiscard]] std::string Check(std::span<const std::uint8_t> data) const {
    if (data.size() > kMaxBytes) return "table data longer than 4 GiB";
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
  [[nodiscard]] CellStarts TakeCellStarts() noexcept {
    m_CellStart.resize(m_Noted);
    return std::move(m_CellStart);
  }

 private:
  static constexpr std::size_t kMaxBytes = std::numeric_limits<std::uint32_t>::max();

  void Count(std::span<const std::uint8_t> data) {
    m_Counted = true;
    m_Rows = ReadInt32(data.data());
    m_Columns = ReadInt32(data.data() + 4);
    if (m_Rows < 0 || m_Columns < 0) return;
    m_Cells = static_cast<std::uint64_t>(m_Rows) * static_cast<std::uint64_t>(m_Columns);
    m_RowEnd = static_cast<std::uint64_t>(m_Columns);
    // Never more than the cells the expected bytes can hold: counts are not checked yet.
    m_ExpectedCells = std::min<std::uint64_t>(m_Cells, m_ExpectedBytes / 2);
    m_CellStart.resize(static_cast<std::size_t>(m_Sink != nullptr ? std::min(m_ExpectedCells, m_RowEnd) : m_ExpectedCells));
    // Rows without cells are whole at once.
    if (m_Sink != nullptr && m_Columns == 0) {
      for (std::int32_t row = 0; row < m_Rows && !m_Stopped; ++row) EndRow(data);
    }
  }

  // Walks from cell to cell until `stop` cells are walked or the next is not whole yet, noting where
  // each starts; true once `stop` is reached. Counts and offsets stay in registers, and the list
  // grows only when full, between runs of the inner loop.
  [[nodiscard]] bool WalkCells(std::span<const std::uint8_t> data, std::uint64_t stop) {
    const std::uint8_t* bytes = data.data();
    const std::size_t end = data.size();
    std::size_t at = m_At;
    std::size_t noted = m_Noted;
    const std::size_t last = noted + static_cast<std::size_t>(stop - m_Walked);
    for (;;) {
      std::uint32_t* starts = m_CellStart.data();
      const std::size_t room = m_CellStart.size();
      const std::size_t limit = std::min(last, room);
      while (noted < limit && end - at >= 2) {
        const std::size_t next = at + 2 + CellLength(bytes + at);
        if (next > end) break;
        // Fits: Advance walks no data past 4 GiB.
        starts[noted++] = static_cast<std::uint32_t>(at + 2);
        at = next;
      }
      // Stopped short of a full list: at `stop` or where the data ends.
      if (noted < room || noted == last) break;
      m_CellStart.resize(std::max<std::size_t>(room * 2, 16));
    }
    m_Walked += noted - m_Noted;
    m_Noted = noted;
    m_At = at;
    return noted == last;
  }

  // The row just walked (its cell starts in m_CellStart) to the sink: row 0 as the column names,
  // rows 1 and 2 passed over, then the data rows until the sink wants no more.
  void EndRow(std::span<const std::uint8_t> data) {
    if (m_Row == 0) {
      m_Names.m_Bytes.assign(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(m_At));
      m_Names.m_Column = m_Columns;
      m_Names.m_CellStart.assign(m_CellStart.begin(), m_CellStart.begin() + static_cast<std::ptrdiff_t>(m_Noted));
      m_Names.IndexNames();
    }
    if (m_Row == kFirstDataRow - 1) {
      // Only with columns does the size check bound the row count.
      const std::uint64_t expectedRows = m_Columns == 0 ? 0 : m_ExpectedCells / static_cast<std::uint64_t>(m_Columns);
      m_Sink->OnColumns(m_Names, static_cast<std::size_t>(std::min<std::uint64_t>(
                                     expectedRows, static_cast<std::uint64_t>(m_Rows - kFirstDataRow))));
    }
    if (m_Row >= kFirstDataRow && !m_Stopped) m_Stopped = !m_Sink->OnRow(m_Row, RowCells(data.data(), m_CellStart.data()));
    m_Noted = 0;
    ++m_Row;
    m_RowEnd += static_cast<std::uint64_t>(m_Columns);
  }

  std::size_t m_ExpectedBytes;
  RowSink* m_Sink;
  bool m_Counted = false;
  std::int32_t m_Rows = 0;
  std::int32_t m_Columns = 0;
  std::uint64_t m_Cells = 0;          // R x C once counted and neither is negative
  std::uint64_t m_ExpectedCells = 0;  // of those, what the expected bytes can hold
  std::uint64_t m_Walked = 0;
  CellStarts m_CellStart;  // its first m_Noted: of the cells walked; with a sink, of the current row's
  std::size_t m_Noted = 0;
  std::size_t m_At = kHeaderBytes;  // the first cell not yet walked
  // With a sink only:
  std::uint64_t m_RowEnd = 0;  // m_Walked at the end of the current row
  std::int32_t m_Row = 0;
  bool m_Stopped = false;
  GameDataTableParser m_Names;
};

namespace {

Result<UnzeroedBytes> ReadFile(const std::string& path) {
  using Out = Result<UnzeroedBytes>;
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) return Out::Fail("cannot open table file " + path);
  const std::streamoff size = file.tellg();
  if (size < 0) return Out::Fail("cannot read table file " + path);
  UnzeroedBytes bytes(static_cast<std::size_t>(size));
  file.seekg(0);
  if (!file.read(reinterpret_cast<char*>(bytes.data()), size)) return Out::Fail("cannot read table file " + path);
  return bytes;
}

}  // namespace

ParserResult GameDataTableParser::Open(const std::string& path) {
  auto file = ReadFile(path);
  if (!file) return ParserResult::Fail(file.Error());
  auto parser = FromFileBytes(file.Value());
  if (!parser) return ParserResult::Fail(path + ": " + parser.Error());
  return parser;
}

ParserResult GameDataTableParser::FromFileBytes(std::span<const std::uint8_t> file) {
  // Each piece is restored and walked while zlib has just written it. Tables inflate to a few
  // times their size.
  CellWalk walk(file.size() * 4);
  auto inflated = ZlibHelper::DeCompressBytes(file, maxInflatedBytes, [&walk](std::span<std::uint8_t> data, std::size_t from) {
    XorScramble(data.subspan(from), from);
    walk.Advance(data);
  });
  if (!inflated) return ParserResult::Fail(inflated.Error());
  return FromWalkedBytes(std::move(inflated).Value(), walk);
}

Result<bool> GameDataTableParser::ReadRows(const std::string& path, RowSink& sink) {
  auto file = ReadFile(path);
  if (!file) return Result<bool>::Fail(file.Error());
  auto read = ReadRows(file.Value(), sink);
  if (!read) return Result<bool>::Fail(path + ": " + read.Error());
  return read;
}

Result<bool> GameDataTableParser::ReadRows(std::span<const std::uint8_t> file, RowSink& sink) {
  // Inflated whole before the walk: rows made between inflate steps push zlib's state out of cache
  // and slow it more than they save. Then walked and read in one pass, without a list of every cell.
  auto inflated = ZlibHelper::DeCompressBytes(file, maxInflatedBytes, [](std::span<std::uint8_t> data, std::size_t from) {
    XorScramble(data.subspan(from), from);
  });
  if (!inflated) return Result<bool>::Fail(inflated.Error());
  const UnzeroedBytes& data = inflated.Value();
  CellWalk walk(data.size(), &sink);
  walk.Advance(data);
  if (std::string fault = walk.Check(data); !fault.empty()) return Result<bool>::Fail(std::move(fault));
  return true;
}

ParserResult GameDataTableParser::FromRestoredBytes(std::span<const std::uint8_t> bytes) {
  CellWalk walk(bytes.size());
  walk.Advance(bytes);
  return FromWalkedBytes(UnzeroedBytes(bytes.begin(), bytes.end()), walk);
}

ParserResult GameDataTableParser::FromWalkedBytes(UnzeroedBytes bytes, CellWalk& walk) {
  if (std::string fault = walk.Check(bytes); !fault.empty()) return ParserResult::Fail(std::move(fault));
  GameDataTableParser parser;
  parser.m_Bytes = std::move(bytes);
  parser.m_Row = walk.Rows();
  parser.m_Column = walk.Columns();
  parser.m_CellStart = walk.TakeCellStarts();
  parser.IndexNames();
  return parser;
}

void GameDataTableParser::IndexNames() {
  const auto columnCount = static_cast<std::size_t>(m_Column);
  m_FieldName.reserve(columnCount);
  // Without columns there is nothing to read, however many rows are claimed.
  for (std::size_t c = 0; c < columnCount; ++c) {
    const std::string_view name = CellText(c);
    m_FieldName.push_back(name);
    m_FieldNameDic[name] = static_cast<int>(c);
  }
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
  m_CellStart.clear();
  m_Bytes.clear();
  m_Row = 0;
  m_Column = 0;
}

}  // namespace Corvane::ReadExcel
