/*
 * Declares a two-column row, an id with one resource name, and the model that ties it to its file.
 */
#pragma once
// "ShopRpleRes.data": the hero resource names the shop shows.
#include <array>
#include <optional>
#include <string>

#include "framework/tables/AbstractDBModel.h"

namespace Corvane {

struct ShopRpleResEntity : AbstractEntity {
  // Stays nullopt until set, so check it before reading the name.
  std::optional<std::string> ResName;

  static constexpr std::array<TableColumn<ShopRpleResEntity>, 2> kColumns{{
      {"Id", &ShopRpleResEntity::Id},
      {"ResName", &ShopRpleResEntity::ResName},
  }};
};

class ShopRpleResDBModel : public AbstractDBModel<ShopRpleResDBModel, ShopRpleResEntity> {
 public:
  static constexpr std::string_view kFileName = "ShopRpleRes.data";
};

}  // namespace Corvane
