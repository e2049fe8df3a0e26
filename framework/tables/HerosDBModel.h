#pragma once
// "Heros.data": the hero list, with the same columns as "Role.data".
#include "framework/tables/RoleDBModel.h"

namespace Corvane {

struct HerosEntity : RoleEntity {};

class HerosDBModel : public AbstractDBModel<HerosDBModel, HerosEntity> {
 public:
  static constexpr std::string_view kFileName = "Heros.data";
};

}  // namespace Corvane
