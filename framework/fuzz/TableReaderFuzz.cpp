// Table reader over arbitrary bytes: as a whole file (inflate, restore, decode), as a whole file read
// row by row as a load does, and, to reach the decoder without first guessing a valid zlib stream,
// as restored bytes. Every row is walked and read through a model's columns.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "framework/tables/GameDataTableParser.h"
#include "framework/tables/QualifyingLevelDBModel.h"
#include "framework/tables/ShopDBModel.h"

namespace {

using Corvane::ReadExcel::GameDataTableParser;

void Walk(Corvane::Result<GameDataTableParser> parsed) {
  if (!parsed) return;
  GameDataTableParser parser = std::move(parsed).Value();
  for (int rows = 0; !parser.Eof() && rows < 64; parser.Next(), ++rows) {
    Corvane::ShopEntity shop;
    (void)Corvane::ReadColumns<Corvane::ShopEntity::kColumns>(parser, shop);
    Corvane::QualifyingLevelEntity level;
    (void)Corvane::ReadColumns<Corvane::QualifyingLevelEntity::kColumns>(parser, level);
    for (const std::string_view name : parser.FieldName()) (void)parser.GetFieldValue(name);
  }
  parser.Dispose();
}

// Reads each row handed out through two models' columns, as a load does.
class Rows final : public GameDataTableParser::RowSink {
 public:
  void OnColumns(const GameDataTableParser& names, std::size_t /*expectedRows*/) override {
    m_Shop = Corvane::FindColumns(names, Corvane::ShopEntity::kColumns);
    m_Level = Corvane::FindColumns(names, Corvane::QualifyingLevelEntity::kColumns);
  }
  bool OnRow(int row, const GameDataTableParser::RowCells& cells) override {
    Corvane::ShopEntity shop;
    (void)Corvane::ReadColumns<Corvane::ShopEntity::kColumns>(cells, row, m_Shop, shop);
    Corvane::QualifyingLevelEntity level;
    (void)Corvane::ReadColumns<Corvane::QualifyingLevelEntity::kColumns>(cells, row, m_Level, level);
    return ++m_Rows < 64;
  }

 private:
  std::array<std::optional<int>, Corvane::ShopEntity::kColumns.size()> m_Shop{};
  std::array<std::optional<int>, Corvane::QualifyingLevelEntity::kColumns.size()> m_Level{};
  int m_Rows = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  GameDataTableParser::maxInflatedBytes = std::size_t{1} << 16;  // enough for the shapes, cheap per run
  const std::span<const std::uint8_t> rest(data + 1, size - 1);
  if (data[0] & 2) {
    Rows rows;
    (void)GameDataTableParser::ReadRows(rest, rows);
  } else if (data[0] & 1) {
    Walk(GameDataTableParser::FromFileBytes(rest));
  } else {
    Walk(GameDataTableParser::FromRestoredBytes(rest));
  }
  return 0;
}
