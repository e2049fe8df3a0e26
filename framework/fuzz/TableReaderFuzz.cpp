// Table reader over arbitrary bytes: as a whole file (inflate, restore, decode) and, to reach the
// decoder without first guessing a valid zlib stream, as restored bytes. Every row is walked and
// read through a model's columns, as a load does.
#include <cstddef>
#include <cstdint>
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  GameDataTableParser::maxInflatedBytes = std::size_t{1} << 16;  // enough for the shapes, cheap per run
  const std::span<const std::uint8_t> rest(data + 1, size - 1);
  if (data[0] & 1) Walk(GameDataTableParser::FromFileBytes(rest));
  else Walk(GameDataTableParser::FromRestoredBytes(rest));
  return 0;
}
