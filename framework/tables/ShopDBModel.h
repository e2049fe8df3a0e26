/*
 * Declares the row of one shop item, its column list and the model that names the file. The column
 * list refers to members by pointer, so renaming a member without its pair fails to compile, while
 * a misspelled column name is still valid C++.
 */
#pragma once
// "Shop.data": the shop's goods, prices and tags.
#include <array>
#include <optional>
#include <string>

#include "framework/tables/AbstractDBModel.h"

namespace Corvane {

struct ShopEntity : AbstractEntity {
  std::optional<std::string> Name;
  std::optional<std::string> Icon;
  std::optional<std::string> ModelPath;
  std::optional<std::string> Desc;
  int Quality = 0;
  int PriceType = 0;
  float Price = 0.0F;
  // An int like the other Is columns here, so values beyond 0 and 1 stay distinct, which a bool
  // would merge.
  int IsShelf = 0;
  int IsSell = 0;
  int TagType = 0;
  std::optional<std::string> TagDesc;
  int TagSt = 0;
  std::optional<std::string> MaxTagIcon;
  std::optional<std::string> MinTagIcon;
  int IsActive = 0;

  // Case matters in these names, since the parser keys columns by their exact text: this table has
  // Name where Role.data has name.
  static constexpr std::array<TableColumn<ShopEntity>, 16> kColumns{{
      {"Id", &ShopEntity::Id},
      {"Name", &ShopEntity::Name},
      {"Icon", &ShopEntity::Icon},
      {"ModelPath", &ShopEntity::ModelPath},
      {"Desc", &ShopEntity::Desc},
      {"Quality", &ShopEntity::Quality},
      {"PriceType", &ShopEntity::PriceType},
      {"Price", &ShopEntity::Price},
      {"IsShelf", &ShopEntity::IsShelf},
      {"IsSell", &ShopEntity::IsSell},
      {"TagType", &ShopEntity::TagType},
      {"TagDesc", &ShopEntity::TagDesc},
      {"TagSt", &ShopEntity::TagSt},
      {"MaxTagIcon", &ShopEntity::MaxTagIcon},
      {"MinTagIcon", &ShopEntity::MinTagIcon},
      {"IsActive", &ShopEntity::IsActive},
  }};
};

class ShopDBModel : public AbstractDBModel<ShopDBModel, ShopEntity> {
 public:
  static constexpr std::string_view kFileName = "Shop.data";
};

}  // namespace Corvane
