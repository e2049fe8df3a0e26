/*
 * Checks the path of a config table from a packed file to typed rows: inflating, the XOR step,
 * splitting into cells, parsing of numbers and flags, and the models and script lists on top. Most
 * tests build a table as rows of text, let the testing helpers pack it, load it and compare the
 * result with those rows. In these tables row 0 holds the column names, rows 1 and 2 are skipped,
 * and data starts at row 3, which is also how error texts count. The byte-level helpers are
 * compared with a plain calculation or with zlib itself. The last test leaves tables aside and
 * covers GameDataConfig.
 */
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <zlib.h>

#include "framework/bindings/TableBinding.h"
#include "framework/tables/Adler32.h"
#include "framework/tables/ExtTools.h"
#include "framework/tables/GameDataConfig.h"
#include "framework/tables/GameDataTableParser.h"
#include "framework/tables/HerosDBModel.h"
#include "framework/tables/QualifyingLevelDBModel.h"
#include "framework/tables/RoleDBModel.h"
#include "framework/tables/ShopDBModel.h"
#include "framework/tables/ShortIntegerCell.h"
#include "framework/tables/TableScrambleKey.h"
#include "framework/testing/TableFileWriter.h"
#include "framework/util/NumberText.h"
#include "framework/util/Util.h"
#include "platform/engine/Engine.h"
#include "platform/lua/LuaState.h"
#include "sim/data/GameData.h"

namespace Corvane {
namespace {

namespace fs = std::filesystem;
using ReadExcel::GameDataTableParser;
using testing::TableDamage;
using testing::TableRows;

// One folder per test process: ctest runs tests of several presets at once.
fs::path TempFolder() {
  // The process id keeps parallel runs apart, while repeated calls within one process give the
  // same folder. Creating a folder that already exists is no error.
  const fs::path folder = fs::temp_directory_path() / ("corvane-tables-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  return folder;
}

// Tests reuse names such as Role.data, so each case replaces the file of the one before. That
// works because Load reads the path it is given on each call, unlike Instance, which keeps its
// first good result.
std::string WriteTable(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  const fs::path path = TempFolder() / name;
  testing::WriteFile(path, bytes);
  return path.string();
}

const std::vector<std::string> kRoleNames = {"Id",           "name",        "quality", "skin", "coinPrice",
                                             "discountPrice", "diamondPrice", "preformName", "headImg", "desc"};
// Fills header rows 1 and 2, whose content the models ignore. It has ten cells because each row
// must be as wide as the names row.
const std::vector<std::string> kDiscard(10, "-");

// The cells follow the order of kRoleNames. Id, name and quality are parameters because the cases
// vary them; coinPrice is fixed at 100, which the valid cases check.
std::vector<std::string> RoleRow(const std::string& id, const std::string& name, const std::string& quality = "1") {
  return {id, name, quality, "skin", "100", "80", "5", "prefab", "head", "desc"};
}

TEST(AbstractDBModel, ReadsRowsByColumnName) {
  std::vector<std::string> twiceNamed = kRoleNames;
  twiceNamed[2] = "name";  // "name" twice: the second ("quality" position) wins; "quality" is then missing
  // Renaming column 9 rather than dropping it keeps the table ten cells wide while "desc" goes
  // missing.
  std::vector<std::string> noText = kRoleNames;
  noText[9] = "unused";
  struct Case {
    const char* label;
    TableRows rows;
    std::vector<int> ids;          // row Ids in list order
    int lookupId;                  // Get() of this Id ...
    const char* lookupName;        // ... has this name
    bool descPresent = true;
  };
  // The second valid row has the Id " 2 ", which must parse as 2 with its spaces trimmed. With a
  // duplicate Id the list keeps both rows in file order, while Get answers with the later one.
  const Case cases[] = {
      {"valid", {kRoleNames, kDiscard, kDiscard, RoleRow("1", "甲"), RoleRow(" 2 ", "乙")}, {1, 2}, 2, "乙"},
      {"only headers", {kRoleNames, kDiscard, kDiscard}, {}, 1, nullptr},
      {"duplicate id", {kRoleNames, kDiscard, kDiscard, RoleRow("7", "first"), RoleRow("7", "later")}, {7, 7}, 7,
       "later"},
      {"missing text column", {noText, kDiscard, kDiscard, RoleRow("3", "c")}, {3}, 3, "c", false},
      {"empty text cell", {kRoleNames, kDiscard, kDiscard, RoleRow("4", "")}, {4}, 4, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto model = RoleDBModel::Load(WriteTable("Role.data", testing::TableFile(c.rows)));
    ASSERT_TRUE(model) << model.Error();
    std::vector<int> ids;
    for (const auto& row : model.Value()->GetList()) ids.push_back(row.Id);
    EXPECT_EQ(ids, c.ids);
    const RoleEntity* found = model.Value()->Get(c.lookupId);
    // A null lookupName stands for a lookup that must find nothing, so there is no row to check
    // further.
    if (c.lookupName == nullptr) {
      EXPECT_EQ(found, nullptr);
      continue;
    }
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->name, c.lookupName);
    // A missing text column leaves the field without a value, whereas an empty cell gives a
    // present but empty text. Only the former makes has_value false.
    EXPECT_EQ(found->desc.has_value(), c.descPresent);
    EXPECT_EQ(found->coinPrice, 100);
  }

  // Two columns of one name: the model reads the later one.
  TableRows dup = {kRoleNames, kDiscard, kDiscard, RoleRow("1", "x", "3")};
  dup[0].push_back("quality");
  // The names row already has eleven cells, so only the others grow, each gaining a "9". The data
  // row then holds quality "3" at column 2 and "9" at column 10, and the later one must win.
  for (auto& row : dup) row.resize(11, "9");
  auto model = RoleDBModel::Load(WriteTable("Role.data", testing::TableFile(dup)));
  ASSERT_TRUE(model) << model.Error();
  EXPECT_EQ(model.Value()->Get(1)->quality, 9);

  // "name" given twice and "quality" absent: an int column missing from the names fails the load.
  auto missingInt = RoleDBModel::Load(
      WriteTable("Role.data", testing::TableFile({twiceNamed, kDiscard, kDiscard, RoleRow("1", "a")})));
  // A missing text column is tolerated, but an int has no absent state here, so the load fails at
  // row 3, the first data row.
  ASSERT_FALSE(missingInt);
  EXPECT_NE(missingInt.Error().find("\"quality\" of row 3"), std::string::npos) << missingInt.Error();
}

// Many inflate pieces long, so that rows and cells straddle the pieces: every row as written.
TEST(AbstractDBModel, ReadsEveryRowOfALongTable) {
  const TableRows rows = testing::RoleTableRows(3000);
  auto model = RoleDBModel::Load(WriteTable("Role.data", testing::TableFile(rows)));
  ASSERT_TRUE(model) << model.Error();
  const auto list = model.Value()->GetList();
  // The three header rows do not appear in the list, so list index i belongs to table row i + 3.
  ASSERT_EQ(list.size(), rows.size() - 3);
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::vector<std::string>& want = rows[i + 3];
    const RoleEntity& got = list[i];
    // Turning the entity back into text allows one comparison for the whole row. A text field
    // without a value becomes "?", so it cannot pass for an empty cell.
    const std::vector<std::string> texts = {std::to_string(got.Id),          got.name.value_or("?"),
                                            std::to_string(got.quality),     got.skin.value_or("?"),
                                            std::to_string(got.coinPrice),   std::to_string(got.discountPrice),
                                            std::to_string(got.diamondPrice), got.preformName.value_or("?"),
                                            got.headImg.value_or("?"),       got.desc.value_or("?")};
    ASSERT_EQ(texts, want) << "row " << i + 3;
    // Comparing addresses shows that Get points into the list itself and not at a copy, so a
    // change made through one is seen through the other.
    ASSERT_EQ(model.Value()->Get(got.Id), &got);
  }
}

TEST(AbstractDBModel, RefusesDamagedTables) {
  const TableRows rows = {kRoleNames, kDiscard, kDiscard, RoleRow("1", "a"), RoleRow("2", "b")};
  TableRows longBadCell = testing::RoleTableRows(3000);
  // Row 2502 lies deep in the table, and column 4 is coinPrice. The space inside "12 3" must fail
  // the parse, since only spaces around a number are dropped.
  longBadCell[2502][4] = "12 3";
  struct Case {
    const char* label;
    std::vector<std::uint8_t> file;
    const char* error;
  };
  // Each case names a fragment its error must contain, so a file refused for another reason still
  // fails the test. Positions count from 0: 3000 data rows and 3 header rows make row 3002 the
  // last, and column 9 is the last of ten. The table of 1 << 30 rows without columns promises no
  // cells at all, so its size is accepted and it fails only when "Id" is looked up.
  const Case cases[] = {
      {"empty int cell", testing::TableFile({kRoleNames, kDiscard, kDiscard, RoleRow("1", "a", "")}), "\"quality\""},
      {"text in int cell", testing::TableFile({kRoleNames, kDiscard, kDiscard, RoleRow("1x", "a")}), "\"Id\""},
      {"damaged zlib", testing::TableFile(rows, TableDamage::DamagedZlib), "zlib"},
      {"truncated stream", testing::TableFile(rows, TableDamage::TruncatedStream), "zlib"},
      {"wrong checksum", testing::TableFile(rows, TableDamage::WrongChecksum), "zlib: incorrect data check"},
      {"wrong checksum of a long table", testing::TableFile(testing::RoleTableRows(3000), TableDamage::WrongChecksum),
       "zlib: incorrect data check"},
      {"truncated cells", testing::TableFile(rows, TableDamage::TruncatedCells), "ends inside the cell at row 4"},
      {"negative rows", testing::TableFile(rows, TableDamage::NegativeRowCount), "negative"},
      {"negative columns", testing::TableFile(rows, TableDamage::NegativeColumnCount), "negative"},
      {"oversized rows", testing::TableFile(rows, TableDamage::OversizedRowCount), "exceed"},
      {"overflowing counts", testing::TableFile(rows, TableDamage::OverflowingCounts), "exceed"},
      {"fewer than 3 rows", testing::TableFile({kRoleNames, kDiscard}), "fewer than its 3 header rows"},
      {"rows without columns", testing::PackTable(testing::TableBytes({}, 1 << 30, 0)), "\"Id\" of row 3"},
      {"no header", testing::PackTable({1, 0, 0}), "shorter than its two counts"},
      // Far longer than one inflate piece: the faults are found however the data arrives.
      {"truncated cells of a long table", testing::TableFile(testing::RoleTableRows(3000), TableDamage::TruncatedCells),
       "ends inside the cell at row 3002, column 9"},
      {"oversized rows of a long table", testing::TableFile(testing::RoleTableRows(3000), TableDamage::OversizedRowCount),
       "exceed"},
      {"text in an int cell of a long table", testing::TableFile(longBadCell), "column \"coinPrice\" of row 2502"},
      // Rows are made before the end is read: a damaged file is still reported as such, not its bad cell.
      {"text in an int cell of a truncated table", testing::TableFile(longBadCell, TableDamage::TruncatedCells),
       "ends inside the cell at row 3002, column 9"},
      {"not a table", {'h', 'e', 'l', 'l', 'o'}, "zlib"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto model = RoleDBModel::Load(WriteTable("Role.data", c.file));
    ASSERT_FALSE(model);
    EXPECT_NE(model.Error().find(c.error), std::string::npos) << model.Error();
    // Whatever the fault, the message has to name the file as well, so that a user can tell which
    // table is damaged.
    EXPECT_NE(model.Error().find("Role.data"), std::string::npos) << model.Error();
  }
  auto missing = RoleDBModel::Load((TempFolder() / "Absent.data").string());
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.Error().find("cannot open"), std::string::npos);
}

TEST(AbstractDBModel, ParsesBoolIntAndFloatCells) {
  const std::vector<std::string> names = {"Id", "rank_name", "star", "relegationIntegral", "upgradeIntegral",
                                          "relegationFlag", "smallPromotionFlag", "demotionFlag", "promotionFlag"};
  // The rows to skip may hold empty cells even under int and flag columns, since they are never
  // parsed.
  const std::vector<std::string> discard(9, "");
  struct Case {
    const char* flag;
    std::optional<bool> value;  // nullopt: the load fails
  };
  // Flags ignore case and surrounding spaces, but only the words true and false count. Numbers, an
  // empty cell and other words fail the whole load and are not read as false.
  const Case cases[] = {{"TRUE", true}, {" false ", false}, {"True", true}, {"fAlSe", false},
                        {"1", std::nullopt}, {"", std::nullopt}, {"yes", std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flag);
    // The numbers cover a minus sign, an explicit plus sign and 2147483647, the largest 32-bit
    // int. Only relegationFlag changes from case to case.
    const TableRows rows = {names, discard, discard, {"5", "青铜", "-3", "+10", "2147483647", c.flag, "true", "false", "TRUE"}};
    auto model = QualifyingLevelDBModel::Load(WriteTable("QualifyingLevel.data", testing::TableFile(rows)));
    ASSERT_EQ(model.Ok(), c.value.has_value()) << (model ? "" : model.Error());
    if (!model) continue;
    const QualifyingLevelEntity& row = *model.Value()->Get(5);
    EXPECT_EQ(row.relegationFlag, *c.value);
    EXPECT_EQ(row.star, -3);
    EXPECT_EQ(row.relegationIntegral, 10);
    EXPECT_EQ(row.upgradeIntegral, std::numeric_limits<int>::max());
    EXPECT_TRUE(row.smallPromotionFlag && !row.demotionFlag && row.promotionFlag);
  }
  // Ints are 32-bit; prices are floats with '.' as the separator.
  EXPECT_FALSE(ExtTools::ToInt("2147483648"));
  // GetFieldValue answers an unknown column with nullopt, and ToInt refuses that and does not turn
  // it into 0.
  EXPECT_FALSE(ExtTools::ToInt(std::nullopt));
  EXPECT_FLOAT_EQ(ExtTools::ToFloat(" 12.5 ").Value(), 12.5F);
  EXPECT_FALSE(ExtTools::ToFloat("12,5"));
}

TEST(AbstractDBModel, InstanceLoadsOnceAndRetriesAfterAFailure) {
  // Tables live with the downloaded bundles, below the device's data path.
  engine::EngineConfig config;
  config.platform = engine::RuntimePlatform::Android;
  config.paths = engine::DevicePaths::UnderRoot(TempFolder());
  // The engine has to exist before TableFolder is asked, because the folder depends on the
  // platform and paths of this config.
  engine::Engine device(config);
  const fs::path folder = TableFolder();
  // Joining an empty last part gives the expected path its trailing separator, so the table folder
  // has to end with one too.
  EXPECT_EQ(folder, config.paths.persistentDataPath / "corvane" / "Assetbundles" / "ExcelData" / "");
  // A file left behind would make the first call succeed. For the same reason no earlier code in
  // this process may have loaded HerosDBModel through Instance, as a kept model is returned
  // without looking at the file.
  fs::remove(folder / "Heros.data");
  auto first = HerosDBModel::Instance();
  ASSERT_FALSE(first);  // no file yet: not kept
  // Role rows serve as the Heros table here, since they hold the columns that model needs.
  testing::WriteFile(folder / "Heros.data", testing::TableFile(testing::RoleTableRows(3)));
  auto second = HerosDBModel::Instance();
  ASSERT_TRUE(second) << second.Error();
  ASSERT_EQ(second.Value()->GetList().size(), 3U);
  EXPECT_EQ(second.Value()->Get(2)->name, "英雄2");
  // Loaded once: a later file is not read again.
  fs::remove(folder / "Heros.data");
  auto third = HerosDBModel::Instance();
  ASSERT_TRUE(third);
  // Equal pointers prove that the third call returned the kept model. With the file gone, a second
  // read would have failed.
  EXPECT_EQ(third.Value(), second.Value());
}

TEST(AbstractDBModel, ScriptsReadAndChangeRowsThroughTheUtilLists) {
  engine::EngineConfig config;
  config.paths = engine::DevicePaths::UnderRoot(TempFolder());
  config.platform = engine::RuntimePlatform::Android;
  engine::Engine device(config);
  const std::vector<std::string> names = {"Id",      "Name",   "Icon",    "ModelPath", "Desc",    "Quality",
                                          "PriceType", "Price", "IsShelf", "IsSell",   "TagType", "TagDesc",
                                          "TagSt",   "MaxTagIcon", "MinTagIcon", "IsActive"};
  const std::vector<std::string> discard(16, "");
  // There are sixteen cells in the order of names. ModelPath is left empty on purpose, and Price
  // at index 7 has a fraction because prices are floats.
  std::vector<std::string> ball = {"11", "足球", "icon", "", "desc", "2", "1", "9.5", "1", "1", "0", "", "0", "", "", "1"};
  TableRows rows = {names, discard, discard, ball};
  // The same row is changed and added again, so the second item differs from the first only in its
  // Id, 12, and its Price, 0.25.
  ball[0] = "12";
  ball[7] = "0.25";
  rows.push_back(ball);
  // The file must be in place before the script runs, because GetShopList loads the table on
  // demand. No Role.data is written to this folder, which makes GetRoleList fail.
  testing::WriteFile(fs::path(TableFolder()) / "Shop.data", testing::TableFile(rows));

  ::lua::LuaState state;
  BindConfigTables(state);
  // Lua counts from 1, so rows[1] is the item with Id 11 and rows[2] the one with Id 12. The pcall
  // turns the failed load into false and an error text, so the script runs on and returns all six
  // values.
  const ::lua::CallResult r = state.DoString(R"(
    local rows = Corvane.Util.GetShopList()
    rows[1].Name = "改名"
    local ok, err = pcall(Corvane.Util.GetRoleList)
    return #rows, rows[2].Id, rows[2].Price, rows[1].ModelPath, ok, err)");
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_EQ(r.values.size(), 6U);
  EXPECT_EQ(r.values[0].ToText(), "2");
  EXPECT_EQ(r.values[1].ToText(), "12");
  EXPECT_EQ(r.values[2].ToText(), "0.25");
  EXPECT_EQ(r.values[3].ToText(), "");  // an empty cell is the empty text
  EXPECT_EQ(r.values[4].ToText(), "false");
  EXPECT_NE(r.values[5].ToText().find("Role.data"), std::string::npos) << r.values[5].ToText();
  EXPECT_EQ(ShopDBModel::Instance().Value()->Get(11)->Name, "改名");  // scripts change the model's rows
}

TEST(GameDataTableParser, WalksDataRowsAndStopsAtTheCount) {
  // Two data rows after three header rows give five rows, numbered 0 to 4.
  TableRows rows = testing::RoleTableRows(2);
  std::vector<std::uint8_t> restored = testing::TableBytes(rows);
  restored.insert(restored.end(), {1, 2, 3});  // bytes after the last cell are ignored
  auto parsed = GameDataTableParser::FromRestoredBytes(restored);
  ASSERT_TRUE(parsed) << parsed.Error();
  GameDataTableParser parser = std::move(parsed).Value();
  EXPECT_EQ(parser.FieldName().size(), 10U);
  EXPECT_EQ(parser.GetFieldValue("name"), "英雄1");  // before the first Next: row 3
  EXPECT_EQ(parser.GetFieldValue("nope"), std::nullopt);
  parser.Next();
  EXPECT_EQ(parser.GetFieldValue("Id"), "2");
  parser.Next();
  // The parser starts on row 3, so two calls of Next take it to row 5, which equals the row count
  // and is the end.
  EXPECT_TRUE(parser.Eof());
  EXPECT_EQ(parser.GetFieldValue("Id"), std::nullopt);
  parser.Next();  // stays at the end
  EXPECT_EQ(parser.CurrentRow(), 5);

  // A huge row count without columns reads no cells and is at its end at once after its rows.
  auto noColumns = GameDataTableParser::FromRestoredBytes(testing::TableBytes({}, 1 << 30, 0));
  ASSERT_TRUE(noColumns) << noColumns.Error();
  // The parser starts on row 3 of 1 << 30, so it is not at its end although there is no cell to
  // read.
  EXPECT_FALSE(noColumns.Value().Eof());
  EXPECT_EQ(noColumns.Value().GetFieldValue("Id"), std::nullopt);
}

// A table that inflates to far more than the reader's guess from the file's size: its list of cell
// starts grows many times over while the pieces arrive, and every cell is still where it was written.
TEST(GameDataTableParser, ReadsEveryCellOfATableThatCompressesFarOver) {
  TableRows rows = {{"a", "b", "c"}, {"", "", ""}, {"", "", ""}};
  for (int r = 3; r < 60000; ++r) {
    // Only the 60 multiples of 997 below 60000 carry text, so the rest compresses to almost
    // nothing. Writing the row number itself into the cell exposes a start that is off by even one
    // row.
    const std::string marked = r % 997 == 0 ? std::to_string(r) : "";
    rows.push_back({marked, "", marked});
  }
  const std::vector<std::uint8_t> file = testing::TableFile(rows);
  // Guards the premise of the test: if the table stopped shrinking at least fortyfold, the growth
  // of the list would no longer be exercised.
  ASSERT_LT(file.size() * 40, testing::TableBytes(rows).size());
  auto parsed = GameDataTableParser::FromFileBytes(file);
  ASSERT_TRUE(parsed) << parsed.Error();
  GameDataTableParser parser = std::move(parsed).Value();
  ASSERT_EQ(parser.RowCount(), 60000);
  for (; !parser.Eof(); parser.Next()) {
    const std::vector<std::string>& want = rows[static_cast<std::size_t>(parser.CurrentRow())];
    // Cells are read by column number here. Columns 0 and 2 lie on both sides of an empty one, so
    // a shift by one cell would show.
    ASSERT_EQ(parser.GetFieldValue(0), want[0]) << "row " << parser.CurrentRow();
    ASSERT_EQ(parser.GetFieldValue(2), want[2]) << "row " << parser.CurrentRow();
  }
}

// Each text is read after eight bytes of digits and then of other bytes, so that a shortcut that took
// in a byte before the text, or did not pad it, reads a wrong value or refuses a plain one.
TEST(ShortIntegerCell, ReadsOneToEightDigitsAsThePlainParseDoes) {
  // The texts cover both ends of the eight-digit limit, leading zeros, signs, spaces and the
  // characters just before and after the digits in ASCII, '/' and ':'. The Arabic digit is made of
  // bytes outside ASCII.
  const char* const texts[] = {"0",  "7",   "42",  "00012", "12345678", "99999999", "-1", "-12345678", "-0",
                               "",   "-",   "--1", "+1",    " 1",       "1 ",       "1-", "1x",        "x1",
                               ":1", "1/2", "٣",  "123456789", "-123456789"};
  // Both fillers are exactly eight bytes long. The first would add valid digits if it were read by
  // mistake, the second bytes that are not digits.
  for (const char* filler : {"99999999", "-x: \xff/+ "}) {
    for (const std::string_view text : texts) {
      SCOPED_TRACE(std::string(filler) + "|" + std::string(text));
      const std::string cell = filler + std::string(text);
      // The view starts behind the filler but stays inside the same buffer, so the bytes before it
      // really are the filler's. The string must outlive the view.
      const std::string_view read = std::string_view(cell).substr(std::strlen(filler));
      // The shortcut declines minus signs and more than eight characters even where the plain
      // parse would accept them, as with "-1" or "123456789". For the other texts both must agree:
      // "00012" gives 12 and "1x" gives nothing.
      const bool shortDigits = !text.starts_with('-') && text.size() <= 8;
      EXPECT_EQ(ParseShortInteger(read), shortDigits ? ParsePlainInteger<int>(text) : std::nullopt);
    }
  }
}

// Byte i is XOR-ed with key byte (i mod 22), whatever the length, however it splits into spans, and
// wherever the data is cut into pieces restored one after the other.
TEST(TableScrambleKey, XorsEveryByteWithTheKeyAtItsPosition) {
  // The lengths sit on and beside multiples of the 22-byte key, such as 88 = 4 * 22, where an
  // error in wrapping around would show.
  for (const std::size_t length : {0, 1, 21, 22, 87, 88, 89, 176, 1000, 4096 + 13}) {
    for (const std::size_t cut : {0, 1, 5, 21, 22, 23, 88, 100, 999}) {
      if (cut > length) continue;
      std::vector<std::uint8_t> bytes(length);
      for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
      const std::span<std::uint8_t> all(bytes);
      ReadExcel::XorScramble(all.first(cut));
      // The second piece is told its position in the whole data, so the key continues and does not
      // restart. With a cut at 23 it begins with key byte 1, as 23 mod 22 = 1.
      ReadExcel::XorScramble(all.subspan(cut), cut);
      for (std::size_t i = 0; i < length; ++i) {
        ASSERT_EQ(bytes[i], static_cast<std::uint8_t>((i * 7 + 3) ^ ReadExcel::kXorScale[i % 22]))
            << length << " cut at " << cut << " @" << i;
      }
    }
  }
}

TEST(ZlibHelper, InflatesUpToTheCapOnly) {
  const std::vector<std::uint8_t> file = testing::TableFile(testing::RoleTableRows(50));
  auto whole = ZlibHelper::DeCompressBytes(file);
  ASSERT_TRUE(whole) << whole.Error();
  const std::size_t size = whole.Value().size();
  // The cap is inclusive: output of exactly that size passes, and a cap one byte smaller fails.
  EXPECT_TRUE(ZlibHelper::DeCompressBytes(file, size));
  auto over = ZlibHelper::DeCompressBytes(file, size - 1);
  ASSERT_FALSE(over);
  EXPECT_NE(over.Error().find("longer than"), std::string::npos);

  // The reader's cap is a setting.
  GameDataTableParser::maxInflatedBytes = size - 1;
  EXPECT_FALSE(GameDataTableParser::FromFileBytes(file));
  // The cap is static and shared with the other tests, so it must be put back. The check before it
  // is an EXPECT, which lets this line run even if that check fails.
  GameDataTableParser::maxInflatedBytes = ZlibHelper::kDefaultMaxInflatedBytes;
  EXPECT_TRUE(GameDataTableParser::FromFileBytes(file));
}

// The sum of any bytes is zlib's, whatever their length (around the lanes and the blocks between
// reductions, bytes of 255 for the largest sums) and wherever they are cut into pieces.
TEST(Adler32, SumsAsZlibDoesPieceByPiece) {
  std::vector<std::uint8_t> random(100000);
  // A fixed seed gives the same bytes on each run, so a failure can be repeated.
  std::uint32_t state = 12345;
  for (std::uint8_t& byte : random) byte = static_cast<std::uint8_t>((state = state * 1103515245U + 12345U) >> 24);
  for (const std::size_t length : {0, 1, 15, 16, 17, 351, 352, 353, 704, 5439, 5440, 5441, 5552, 5553, 100000}) {
    for (const std::uint8_t fill : {std::uint8_t{0}, std::uint8_t{255}}) {
      for (const bool isRandom : {false, true}) {
        std::vector<std::uint8_t> bytes(length, fill);
        // Random bytes replace the fill, so the fill value matters only in the other half of the
        // runs.
        if (isRandom) bytes.assign(random.begin(), random.begin() + static_cast<std::ptrdiff_t>(length));
        const std::uint32_t want = static_cast<std::uint32_t>(adler32(1, bytes.data(), static_cast<uInt>(length)));
        // Cuts at 0 and at the full length leave one piece empty, which must not change the sum.
        for (const std::size_t cut : {std::size_t{0}, std::size_t{1}, length / 3, length}) {
          if (cut > length) continue;
          const std::span<const std::uint8_t> all(bytes);
          // The sum of the first piece is the starting value for the second; kInitial is used only
          // once, at the very beginning.
          const std::uint32_t got = Adler32::Update(Adler32::Update(Adler32::kInitial, all.first(cut)), all.subspan(cut));
          ASSERT_EQ(got, want) << length << " bytes, fill " << int{fill} << (isRandom ? " random" : "") << ", cut at " << cut;
        }
      }
    }
  }
}

TEST(GameDataConfig, TakesTheHalfFromTheSimulationsDataAndWritesItBack) {
  engine::Engine engine;
  engine::GameObject* holder = engine::GameObject::Create("GameDataConfig");
  // Adding the component to an inactive object delays its start-up, which leaves time to set the
  // asset. Until then the fields show their defaults.
  holder->SetActive(false);
  auto* config = holder->AddComponent<GameDataConfig>();
  EXPECT_FLOAT_EQ(config->gameTime, 300.0f);
  EXPECT_FLOAT_EQ(config->realGameTime, 2700.0f);
  auto data = std::make_shared<Sim::GameData>();
  config->gameDataAsset = data;
  holder->SetActive(true);
  EXPECT_EQ(GameDataConfig::instance, config);
  EXPECT_FLOAT_EQ(config->gameTime, 1800.0f) << "the asset's half, raw / 65536";
  config->gameTime = 150.5f;
  config->UpdateAssetData();
  // Writing back multiplies by 65536: 150.5 becomes 9863168, with the half second as 32768.
  EXPECT_EQ(data->gameTime.raw, 150 * 65536 + 32768);

  auto* bare = engine::GameObject::Create("Bare")->AddComponent<GameDataConfig>();
  EXPECT_FLOAT_EQ(bare->gameTime, 300.0f) << "no asset: the half is kept";
  bare->UpdateAssetData();
  // The component started last takes over the instance, although the first one still exists.
  EXPECT_EQ(GameDataConfig::instance, bare);
  engine::Object::Destroy(bare);
  // Once the step has carried out the destruction, the instance is null and does not fall back to
  // the first component.
  engine.Step(0.02f);
  EXPECT_EQ(GameDataConfig::instance, nullptr);
}

}  // namespace
}  // namespace Corvane
