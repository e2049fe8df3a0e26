#pragma once
// Writes the shop's two config tables into the table folder of the current bundle path, through
// the table writer: "Shop.data" with the given goods rows (16 columns, see Goods) and
// "ShopRpleRes.data" naming heroes 11 and 12.
#include <filesystem>
#include <string>
#include <vector>

#include "framework/tables/AbstractDBModel.h"
#include "framework/testing/TableFileWriter.h"

namespace Lobby::testing_support {

// A goods row: id, name, quality and price as the table holds them; the other columns fixed.
inline std::vector<std::string> Goods(const char* id, const char* name, const char* quality, const char* price) {
  return {id, name, "icon_" + std::string(id), "", "desc", quality, "1", price, "1", "1", "0", "", "0", "", "", "1"};
}

inline void WriteShopTables(const std::vector<std::vector<std::string>>& goods) {
  namespace fs = std::filesystem;
  using Corvane::testing::TableRows;
  const std::vector<std::string> columns = {"Id",        "Name",    "Icon",    "ModelPath", "Desc",       "Quality",
                                            "PriceType", "Price",   "IsShelf", "IsSell",    "TagType",    "TagDesc",
                                            "TagSt",     "MaxTagIcon", "MinTagIcon", "IsActive"};
  fs::create_directories(Corvane::TableFolder());
  TableRows shop = {columns, std::vector<std::string>(columns.size()), std::vector<std::string>(columns.size())};
  shop.insert(shop.end(), goods.begin(), goods.end());
  Corvane::testing::WriteFile(fs::path(Corvane::TableFolder()) / "Shop.data", Corvane::testing::TableFile(shop));
  const TableRows names = {{"Id", "ResName"}, {"", ""}, {"", ""}, {"11", "Hero_Kestrovan"}, {"12", "Hero_Marlow"}};
  Corvane::testing::WriteFile(fs::path(Corvane::TableFolder()) / "ShopRpleRes.data", Corvane::testing::TableFile(names));
}

}  // namespace Lobby::testing_support
