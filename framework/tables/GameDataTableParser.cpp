#include "framework/tables/GameDataTableParser.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <limits>
#include <mutex>
#include <thread>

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

// What ReadRows' inflating thread and its reading thread share. The reader holds `growth` while it
// reads rows, the inflater while the bytes or the cell list move. `rows` is how many rows (from row
// 0) are walked whole and `done` that the inflater has finished: what the inflater wrote before it
// said so, the reader may read.
struct GameDataTableParser::Handover {
  std::mutex growth;
  std::mutex signal;
  std::condition_variable progress;
  std::atomic<int> rows = 0;
  std::atomic<bool> done = false;

  void Publish(int walkedRows, bool finished) {
    {
      const std::lock_guard lock(signal);
      rows.store(walkedRows, std::memory_order_release);
      if (finished) done.store(true, std::memory_order_release);
    }
    progress.notify_one();
  }

  // Until row `row` is walked or the inflater has finished. Spins a while before it sleeps: a core
  // that went to sleep takes longer to wake than a piece takes to inflate.
  void WaitFor(int row) {
    const auto ready = [&] { return done.load(std::memory_order_acquire) || rows.load(std::memory_order_acquire) > row; };
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(500);
    while (!ready()) {
      if (std::chrono::steady_clock::now() > until) {
        std::unique_lock lock(signal);
        progress.wait(lock, ready);
        return;
      }
    }
  }
};

// Walks from cell to cell over what has arrived so far, noting in the parser where each starts, and
// stops where the next cell is not yet whole; takes the names once row 0 is walked. Check, once all
// bytes are there, gives the first fault in the order the format is read: the size, the header, the
// counts, then the cells.
class GameDataTableParser::CellWalk {
 public:
  // `expectedBytes`: about how long the data will be, to size the cell list once in the usual case;
  // `handover`: where a reader on another thread learns of the cells walked.
  CellWalk(GameDataTableParser& parser, std::size_t expectedBytes, Handover* handover = nullptr) noexcept
      : m_Parser(parser), m_ExpectedBytes(expectedBytes), m_Handover(handover) {}

  void Advance(std::span<const std::uint8_t> data) {
    if (!m_Counted) {
      if (data.size() < kHeaderBytes) return;
      Count(data);
    }
    // The loop keeps its state in locals: it writes nothing a reader on another thread reads but the
    // cell list's entries past what that reader was told of.
    CellStarts& list = m_Parser.m_CellStart;
    std::uint32_t* starts = list.data();
    const std::uint8_t* bytes = data.data();
    const std::size_t end = data.size();
    const int columns = m_Parser.m_Column;
    const std::uint64_t cells = m_Cells;
    std::size_t room = list.size();
    std::size_t at = m_At;
    std::uint64_t walked = m_Walked;
    int inRow = m_InRow;
    while (walked < cells && end - at >= 2) {
      const std::size_t next = at + 2 + CellLength(bytes + at);
      if (next > end) break;
      if (walked == room) {
        // Only here does the list move, so a reader on another thread is held off meanwhile.
        std::unique_lock<std::mutex> hold;
        if (m_Handover != nullptr) hold = std::unique_lock(m_Handover->growth);
        list.resize(std::max<std::size_t>(room * 2, 1024));
        starts = list.data();
        room = list.size();
      }
      // Past 4 GiB the offsets wrap, but then Check fails the data and they are never used.
      starts[walked++] = static_cast<std::uint32_t>(at + 2);
      at = next;
      if (++inRow == columns) {
        inRow = 0;
        if (m_Row++ == 0) m_Parser.TakeNames();
      }
    }
    m_At = at;
    m_Walked = walked;
    m_InRow = inRow;
    if (m_Handover != nullptr) m_Handover->Publish(m_Row, false);
  }

  // Rows from row 0 walked whole.
  [[nodiscard]] int WalkedRows() const noexcept { return m_Row; }

  // Empty when the whole of `data` (everything Advance saw) is a sound table.
  [[nodiscard]] std::string Check(std::span<const std::uint8_t> data) const {
    if (data.size() > std::numeric_limits<std::uint32_t>::max()) return "table data longer than 4 GiB";
    if (!m_Counted) return "table header is shorter than its two counts";
    const int rows = m_Parser.m_Row;
    const int columns = m_Parser.m_Column;
    if (rows < 0 || columns < 0)
      return "table has a negative count: " + std::to_string(rows) + " rows, " + std::to_string(columns) +
             " columns";
    // Every cell takes at least its two length bytes, so counts that need more than what is left
    // cannot be right; in 64 bits, where R x C x 2 of two int32 values cannot overflow.
    const std::size_t left = data.size() - kHeaderBytes;
    if (m_Cells * 2 > left)
      return "table counts (" + std::to_string(rows) + " x " + std::to_string(columns) + ") exceed its " +
             std::to_string(left) + " data bytes";
    if (rows < kFirstDataRow) return "table has " + std::to_string(rows) + " rows, fewer than its 3 header rows";
    if (m_Walked < m_Cells) {
      const auto perRow = static_cast<std::uint64_t>(columns);
      return "table data ends inside the cell at row " + std::to_string(m_Walked / perRow) + ", column " +
             std::to_string(m_Walked % perRow);
    }
    return {};
  }

 private:
  void Count(std::span<const std::uint8_t> data) {
    m_Counted = true;
    const std::int32_t rows = ReadInt32(data.data());
    const std::int32_t columns = ReadInt32(data.data() + 4);
    m_Parser.m_Row = rows;
    m_Parser.m_Column = columns;
    if (rows < 0 || columns < 0) return;
    m_Cells = static_cast<std::uint64_t>(rows) * static_cast<std::uint64_t>(columns);
    // The counts are not checked yet: never more than the expected bytes can hold.
    m_Parser.m_CellStart.resize(static_cast<std::size_t>(std::min<std::uint64_t>(m_Cells, m_ExpectedBytes / 2)));
    if (rows >= kFirstDataRow && columns > 0) {
      const std::uint64_t fit = m_ExpectedBytes / 2 / static_cast<std::uint64_t>(columns);
      m_Parser.m_RowsToReserve = static_cast<std::size_t>(std::min<std::uint64_t>(rows - kFirstDataRow, fit));
    }
  }

  GameDataTableParser& m_Parser;
  std::size_t m_ExpectedBytes;
  Handover* m_Handover;
  bool m_Counted = false;
  std::uint64_t m_Cells = 0;  // R x C once counted and neither is negative
  std::uint64_t m_Walked = 0;
  std::size_t m_At = kHeaderBytes;  // the first cell not yet walked
  int m_Row = 0;    // the row being walked
  int m_InRow = 0;  // its cells walked
};

Result<bool> GameDataTableParser::ReadFile(const std::string& path, ByteBuffer& bytes) {
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) return Result<bool>::Fail("cannot open table file " + path);
  const std::streamoff size = file.tellg();
  if (size < 0) return Result<bool>::Fail("cannot read table file " + path);
  bytes.resize(static_cast<std::size_t>(size));
  file.seekg(0);
  if (!file.read(reinterpret_cast<char*>(bytes.data()), size)) return Result<bool>::Fail("cannot read table file " + path);
  return true;
}

std::string GameDataTableParser::Inflate(std::span<const std::uint8_t> file, CellWalk& walk, Handover* handover) {
  // Each piece is restored and walked while zlib has just written it.
  const auto piece = [&walk](std::span<std::uint8_t> data, std::size_t from) {
    XorScramble(data.subspan(from), from);
    walk.Advance(data);
  };
  const auto grow = [handover](ByteBuffer& bytes, std::size_t size) {
    const std::lock_guard lock(handover->growth);
    bytes.resize(size);
  };
  std::string failure = ZlibHelper::DeCompressInto(file, m_Bytes, maxInflatedBytes, piece,
                                                   handover != nullptr ? ZlibHelper::Grow(grow) : ZlibHelper::Grow());
  return failure.empty() ? walk.Check(m_Bytes) : failure;
}

ParserResult GameDataTableParser::Open(const std::string& path) {
  ByteBuffer file;
  if (auto read = ReadFile(path, file); !read) return ParserResult::Fail(read.Error());
  auto parser = FromFileBytes(file);
  if (!parser) return ParserResult::Fail(path + ": " + parser.Error());
  return parser;
}

ParserResult GameDataTableParser::FromFileBytes(std::span<const std::uint8_t> file) {
  GameDataTableParser parser;
  // Tables inflate to a few times their size.
  CellWalk walk(parser, file.size() * 4);
  if (std::string fault = parser.Inflate(file, walk, nullptr); !fault.empty()) return ParserResult::Fail(std::move(fault));
  parser.m_RowsToReserve = parser.m_Column > 0 ? static_cast<std::size_t>(parser.m_Row - kFirstDataRow) : 0;
  return parser;
}

ParserResult GameDataTableParser::FromRestoredBytes(std::span<const std::uint8_t> bytes) {
  GameDataTableParser parser;
  parser.m_Bytes.assign(bytes.begin(), bytes.end());
  CellWalk walk(parser, bytes.size());
  walk.Advance(parser.m_Bytes);
  if (std::string fault = walk.Check(parser.m_Bytes); !fault.empty()) return ParserResult::Fail(std::move(fault));
  parser.m_RowsToReserve = parser.m_Column > 0 ? static_cast<std::size_t>(parser.m_Row - kFirstDataRow) : 0;
  return parser;
}

Result<bool> GameDataTableParser::ReadRows(const std::string& path, const OnRow& onRow) {
  ByteBuffer file;
  if (auto read = ReadFile(path, file); !read) return read;
  GameDataTableParser parser;
  Handover handover;
  // Tables inflate to a few times their size. One that takes several pieces inflates on a thread of
  // its own while this one makes the rows that have arrived.
  const std::size_t expected = file.size() * 4;
  const bool overlap = expected > 4 * ZlibHelper::kPieceBytes;
  CellWalk walk(parser, expected, overlap ? &handover : nullptr);
  std::string fault;
  std::thread inflater;
  if (overlap) {
    inflater = std::thread([&] {
      fault = parser.Inflate(file, walk, &handover);
      handover.Publish(walk.WalkedRows(), true);
    });
  } else {
    fault = parser.Inflate(file, walk, nullptr);
    handover.Publish(walk.WalkedRows(), true);
  }

  // Each row once it is walked whole; rows without cells (no columns) once the walk is sound.
  bool wanted = true;
  int row = kFirstDataRow;
  for (;;) {
    handover.WaitFor(row);
    const bool done = handover.done.load(std::memory_order_acquire);
    const int walked = handover.rows.load(std::memory_order_acquire);
    if (done && !fault.empty()) break;
    const int ready = done && parser.m_Column == 0 ? parser.m_Row : walked;
    const std::lock_guard hold(handover.growth);
    for (; wanted && row < std::min(ready, parser.m_Row); ++row) {
      parser.m_CurRowNo = row;
      wanted = onRow(parser);
    }
    if (done || !wanted) break;
  }
  if (inflater.joinable()) inflater.join();
  if (!fault.empty()) return Result<bool>::Fail(path + ": " + fault);
  return true;
}

void GameDataTableParser::TakeNames() {
  const auto columns = static_cast<std::size_t>(m_Column);
  std::size_t total = 0;
  for (std::size_t c = 0; c < columns; ++c) total += CellText(c).size();
  m_NameBytes.resize(total);
  m_FieldName.reserve(columns);
  std::size_t at = 0;
  for (std::size_t c = 0; c < columns; ++c) {
    const std::string_view text = CellText(c);
    std::copy(text.begin(), text.end(), m_NameBytes.begin() + static_cast<std::ptrdiff_t>(at));
    const std::string_view name(reinterpret_cast<const char*>(m_NameBytes.data()) + at, text.size());
    m_FieldName.push_back(name);
    m_FieldNameDic[name] = static_cast<int>(c);
    at += text.size();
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
  m_NameBytes.clear();
  m_CellStart.clear();
  m_Bytes.clear();
  m_Row = 0;
  m_Column = 0;
  m_RowsToReserve = 0;
}

}  // namespace Corvane::ReadExcel
