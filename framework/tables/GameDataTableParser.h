#pragma once
// Reader of one config table file. The file is one zlib stream; its inflated bytes are scrambled
// with kXorScale and then hold, little-endian: int32 row count R, int32 column count C, and R x C
// cells row by row, each a uint16 byte length and that many UTF-8 bytes. Row 0 names the columns,
// rows 1 and 2 are discarded, rows 3 .. R-1 are the data rows. Bytes after the last cell are ignored.
//
// Loading checks the counts against the bytes present and walks every cell once, noting where each
// starts, so a cell that runs past the data fails the load before any row is read; a damaged file
// costs at most its own inflated size (capped by maxInflatedBytes) plus 4 bytes per cell present. A
// file is restored and walked piece by piece as it inflates, while zlib has just written it. Main
// thread only; not copyable. The texts handed out are views into the parser and live as long as it
// does (or until Dispose).
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/tables/ZlibHelper.h"
#include "framework/util/UnzeroedBytes.h"
#include "framework/util/Result.h"

namespace Corvane::ReadExcel {

class GameDataTableParser {
 public:
  static constexpr int kFirstDataRow = 3;
  // Cap on a table's inflated size; a setting so that tools and tests can lower it.
  static inline std::size_t maxInflatedBytes = ZlibHelper::kDefaultMaxInflatedBytes;

  // The whole file at `path`: read, inflate, restore, decode.
  [[nodiscard]] static Result<GameDataTableParser> Open(const std::string& path);
  // The bytes of a whole file.
  [[nodiscard]] static Result<GameDataTableParser> FromFileBytes(std::span<const std::uint8_t> file);
  // Already inflated and restored bytes (the counts and the cells).
  [[nodiscard]] static Result<GameDataTableParser> FromRestoredBytes(std::span<const std::uint8_t> bytes);

  GameDataTableParser(GameDataTableParser&&) noexcept = default;
  GameDataTableParser& operator=(GameDataTableParser&&) noexcept = default;
  GameDataTableParser(const GameDataTableParser&) = delete;
  GameDataTableParser& operator=(const GameDataTableParser&) = delete;
  ~GameDataTableParser() = default;

  [[nodiscard]] int RowCount() const noexcept { return m_Row; }
  [[nodiscard]] int ColumnCount() const noexcept { return m_Column; }
  // The column names in file order.
  [[nodiscard]] const std::vector<std::string_view>& FieldName() const noexcept { return m_FieldName; }
  [[nodiscard]] int CurrentRow() const noexcept { return m_CurRowNo; }
  // True once the current row has reached the row count.
  [[nodiscard]] bool Eof() const noexcept { return m_CurRowNo >= m_Row; }
  void Next() noexcept {
    if (!Eof()) ++m_CurRowNo;
  }
  // The text in the named column of the current row; nullopt past the last row or for an unknown
  // name. A name that occurs twice reads its last column.
  [[nodiscard]] std::optional<std::string_view> GetFieldValue(std::string_view fieldName) const;
  // The column a name reads (its last occurrence), so that a loader looks each name up once.
  [[nodiscard]] std::optional<int> FieldIndex(std::string_view fieldName) const;
  // The text in that column of the current row; nullopt past the last row or for a column out of range.
  [[nodiscard]] std::optional<std::string_view> GetFieldValue(int column) const noexcept {
    if (m_CurRowNo < kFirstDataRow || Eof() || column < 0 || column >= m_Column) return std::nullopt;
    return CellText(static_cast<std::size_t>(m_CurRowNo) * static_cast<std::size_t>(m_Column) +
                    static_cast<std::size_t>(column));
  }

  // The cells of one row, for a loader's inner loop: the row is checked once instead of on every
  // cell, and the copy keeps what it reads in registers while the loader writes fields.
  class RowCells {
   public:
    // Past the last row: every cell missing.
    RowCells() = default;
    // The row whose cells start at `rowStarts` (offsets into `bytes`, one per column).
    RowCells(const std::uint8_t* bytes, const std::uint32_t* rowStarts) noexcept
        : m_Bytes(bytes), m_RowStarts(rowStarts) {}

    // The text in `column` (in [0, ColumnCount())); nullopt past the last row.
    [[nodiscard]] std::optional<std::string_view> Text(int column) const noexcept {
      if (m_RowStarts == nullptr) return std::nullopt;
      return CellAt(m_Bytes, m_RowStarts[column]);
    }

   private:
    const std::uint8_t* m_Bytes = nullptr;
    const std::uint32_t* m_RowStarts = nullptr;
  };
  // The current row's cells, valid while the parser is unchanged.
  [[nodiscard]] RowCells CurrentCells() const noexcept {
    if (Eof() || m_Column == 0) return {};
    return RowCells(m_Bytes.data(),
                    m_CellStart.data() + static_cast<std::size_t>(m_CurRowNo) * static_cast<std::size_t>(m_Column));
  }

  // Receives the rows of a streaming read (ReadRows).
  class RowSink {
   public:
    // Once rows 0 to 2 are walked: a parser of the column names alone (at its end, without rows),
    // and how many data rows to make room for: the file's count, bounded like the cell list by what
    // data of its size can hold; none without columns.
    virtual void OnColumns(const GameDataTableParser& names, std::size_t expectedRows) = 0;
    // Each data row in order, its cells valid during the call only; false to be given no more rows.
    virtual bool OnRow(int row, const RowCells& cells) = 0;

   protected:
    ~RowSink() = default;
  };

  // Reads the table file at `path` (or the bytes of one) as Open does, but hands each data row to
  // `sink` as the walk reaches it and keeps no cells. The file's faults are found and reported as
  // Open reports them, ahead of anything the sink finds: rows may be handed out before a fault of
  // the cells is known, so a loader keeps what it made only on success.
  [[nodiscard]] static Result<bool> ReadRows(const std::string& path, RowSink& sink);
  [[nodiscard]] static Result<bool> ReadRows(std::span<const std::uint8_t> file, RowSink& sink);

  // Drops the names and the cells; afterwards the parser is at its end.
  void Dispose() noexcept;

 private:
  // Checks the counts and walks the cells as the restored bytes arrive.
  class CellWalk;
  // Written as soon as they grow: not zeroed first.
  using CellStarts = std::vector<std::uint32_t, DefaultInitAllocator<std::uint32_t>>;

  GameDataTableParser() = default;

  [[nodiscard]] static Result<GameDataTableParser> FromWalkedBytes(UnzeroedBytes bytes, CellWalk& walk);
  // The names of row 0 and their lookup.
  void IndexNames();
  // The text of the cell that starts at `start`, after its two length bytes (read as one word: gcc
  // does not merge the two byte loads here).
  [[nodiscard]] static std::string_view CellAt(const std::uint8_t* bytes, std::uint32_t start) noexcept {
    static_assert(std::endian::native == std::endian::little, "the lengths are stored little-endian");
    const std::uint8_t* at = bytes + start;
    std::uint16_t length;
    std::memcpy(&length, at - 2, sizeof length);
    return std::string_view(reinterpret_cast<const char*>(at), length);
  }
  // Cell `index` counted from row 0.
  [[nodiscard]] std::string_view CellText(std::size_t index) const noexcept {
    return CellAt(m_Bytes.data(), m_CellStart[index]);
  }

  UnzeroedBytes m_Bytes;  // restored data the names and cells point into
  int m_Row = 0;
  int m_Column = 0;
  std::vector<std::string_view> m_FieldName;
  std::unordered_map<std::string_view, int> m_FieldNameDic;
  CellStarts m_CellStart;  // R x C: where each cell's text starts
  int m_CurRowNo = kFirstDataRow;
};

}  // namespace Corvane::ReadExcel
