#pragma once
// Reader of one config table file. The file is one zlib stream; its inflated bytes are scrambled
// with kXorScale and then hold, little-endian: int32 row count R, int32 column count C, and R x C
// cells row by row, each a uint16 byte length and that many UTF-8 bytes. Row 0 names the columns,
// rows 1 and 2 are discarded, rows 3 .. R-1 are the data rows. Bytes after the last cell are ignored.
//
// A file is restored and its cells walked piece by piece as it inflates, while zlib has just written
// it; the walk notes where each cell starts. Open and the From... functions check the counts against
// the bytes present and walk every cell before a row is read, so a cell that runs past the data
// fails them. ReadRows instead hands each data row over as soon as it has arrived, and makes the
// same checks once the whole file has been read. A damaged file costs at most its own inflated size
// (capped by maxInflatedBytes) plus 4 bytes per cell present. Main thread only; not copyable. The texts handed out are views into the parser and live as long as it
// does (or until Dispose).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/tables/ZlibHelper.h"
#include "framework/util/ByteBuffer.h"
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

  // Reads the file at `path`, handing over each data row as soon as its cells have been inflated
  // (while they are in cache): `onRow` gets the parser on that row, its names, counts and that row's
  // GetFieldValue, whose views live until onRow returns. Rows come in order until onRow returns
  // false. Afterwards fails with Open's error wherever Open would, whatever the rows saw, so that a
  // damaged file is reported as such even when a row of it failed to read first.
  using OnRow = std::function<bool(const GameDataTableParser&)>;
  [[nodiscard]] static Result<bool> ReadRows(const std::string& path, const OnRow& onRow);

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
  // The data rows a reader may allocate for ahead: the row count's; while ReadRows is still reading
  // (the count not yet checked), no more than the file could hold if it inflated to 4x its size.
  [[nodiscard]] std::size_t DataRowsToReserve() const noexcept { return m_RowsToReserve; }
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

  // Drops the names and the cells; afterwards the parser is at its end.
  void Dispose() noexcept;

 private:
  // Checks the counts and walks the cells as the restored bytes arrive.
  class CellWalk;
  struct Handover;

  GameDataTableParser() = default;

  // Reads `file` into m_Bytes, restoring and walking each piece; the first fault, or empty.
  [[nodiscard]] std::string Inflate(std::span<const std::uint8_t> file, CellWalk& walk, Handover* handover);
  [[nodiscard]] static Result<bool> ReadFile(const std::string& path, ByteBuffer& bytes);
  // The names of row 0 (walked), copied: the bytes may still move while they inflate.
  void TakeNames();
  // Cell `index` counted from row 0: its text after its two length bytes.
  [[nodiscard]] std::string_view CellText(std::size_t index) const noexcept {
    const std::uint8_t* at = m_Bytes.data() + m_CellStart[index];
    return std::string_view(reinterpret_cast<const char*>(at), static_cast<std::size_t>(at[-2] | (at[-1] << 8)));
  }

  ByteBuffer m_Bytes;  // restored data the names and cells point into
  int m_Row = 0;
  int m_Column = 0;
  ByteBuffer m_NameBytes;
  std::vector<std::string_view> m_FieldName;  // into m_NameBytes
  std::unordered_map<std::string_view, int> m_FieldNameDic;
  // Where each cell's text starts, R x C from row 0 (as many as walked; the list may be longer).
  using CellStarts = std::vector<std::uint32_t, DefaultInitAllocator<std::uint32_t>>;
  CellStarts m_CellStart;
  std::size_t m_RowsToReserve = 0;
  int m_CurRowNo = kFirstDataRow;
};

}  // namespace Corvane::ReadExcel
