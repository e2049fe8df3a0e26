/*
 * Declares the hero row and the model that binds it to its file. The row type serves two tables:
 * HerosEntity derives from it and adds no column list, so it inherits this one. A member or column
 * changed here therefore changes the Heros rows as well.
 */
#pragma once
// "Role.data": one row per hero the player can own, with its prices and display names.
#include <array>
#include <optional>
#include <string>

#include "framework/tables/AbstractDBModel.h"

namespace Corvane {

struct RoleEntity : AbstractEntity {
  // Starts as nullopt, which keeps a text that was never set distinct from an empty one.
  std::optional<std::string> name;
  int quality = 0;
  std::optional<std::string> skin;
  int coinPrice = 0;
  int discountPrice = 0;
  int diamondPrice = 0;
  std::optional<std::string> preformName;
  std::optional<std::string> headImg;
  std::optional<std::string> desc;

  static constexpr std::array<TableColumn<RoleEntity>, 10> kColumns{{
      {"Id", &RoleEntity::Id},
      {"name", &RoleEntity::name},
      {"quality", &RoleEntity::quality},
      {"skin", &RoleEntity::skin},
      {"coinPrice", &RoleEntity::coinPrice},
      {"discountPrice", &RoleEntity::discountPrice},
      {"diamondPrice", &RoleEntity::diamondPrice},
      {"preformName", &RoleEntity::preformName},
      {"headImg", &RoleEntity::headImg},
      {"desc", &RoleEntity::desc},
  }};
};

class RoleDBModel : public AbstractDBModel<RoleDBModel, RoleEntity> {
 public:
  static constexpr std::string_view kFileName = "Role.data";
};

}  // namespace Corvane
