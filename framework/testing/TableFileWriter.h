#pragma once
// Writes config table files the way the table tool does (counts and cells, scrambled with the
// client's key, one zlib stream), and the damaged variants the reader must refuse. For tests,
// benchmarks and fuzzers.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Corvane::testing {

// Row 0 the column names, rows 1 and 2 the tool's discarded rows, then the data rows. Every row
// should have as many cells as row 0.
using TableRows = std::vector<std::vector<std::string>>;

enum class TableDamage {
  None,
  DamagedZlib,        // a flipped bit inside the deflate data
  TruncatedStream,    // the zlib stream cut in half
  WrongChecksum,      // a flipped bit in the stream's closing checksum
  TruncatedCells,     // a valid stream whose restored data ends inside the last cell
  NegativeRowCount,   // row count -1
  NegativeColumnCount,
  OversizedRowCount,  // a row count far beyond the cells present
  OverflowingCounts,  // INT32_MAX x INT32_MAX cells
};

// The restored (unscrambled, inflated) bytes: row count, column count, cells. The counts default
// to the rows' own.
[[nodiscard]] std::vector<std::uint8_t> TableBytes(const TableRows& rows,
                                                   std::optional<std::int32_t> rowCount = std::nullopt,
                                                   std::optional<std::int32_t> columnCount = std::nullopt);
// Scrambles and deflates restored bytes into a whole file.
[[nodiscard]] std::vector<std::uint8_t> PackTable(std::vector<std::uint8_t> restored);
// A whole file of `rows`, damaged as asked.
[[nodiscard]] std::vector<std::uint8_t> TableFile(const TableRows& rows, TableDamage damage = TableDamage::None);

void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

// A "Role.data" table: its ten column names, two discarded rows, then `dataRows` rows whose "Id"
// counts from 1 and whose other cells are short texts or numbers.
[[nodiscard]] TableRows RoleTableRows(int dataRows);

}  // namespace Corvane::testing
