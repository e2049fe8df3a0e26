/*
 * Declares one ranking level as a plain struct and ties its members to table columns by name. In
 * kColumns a column name stands beside the member it belongs to, and the model class gives
 * AbstractDBModel the entity type and the file name. A new column therefore needs a member and a
 * kColumns pair, while the model class stays as it is.
 */
#pragma once
// "QualifyingLevel.data": the ranking levels, their stars, point bounds and promotion flags.
#include <array>
#include <optional>
#include <string>

#include "framework/tables/AbstractDBModel.h"

namespace Corvane {

struct QualifyingLevelEntity : AbstractEntity {
  std::optional<std::string> rank_name;
  int star = 0;
  int relegationIntegral = 0;
  int upgradeIntegral = 0;
  bool relegationFlag = false;
  bool smallPromotionFlag = false;
  bool demotionFlag = false;
  bool promotionFlag = false;

  // The size is written out, so a tenth pair needs 10 here or the initializer does not compile.
  static constexpr std::array<TableColumn<QualifyingLevelEntity>, 9> kColumns{{
      {"Id", &QualifyingLevelEntity::Id},
      {"rank_name", &QualifyingLevelEntity::rank_name},
      {"star", &QualifyingLevelEntity::star},
      {"relegationIntegral", &QualifyingLevelEntity::relegationIntegral},
      {"upgradeIntegral", &QualifyingLevelEntity::upgradeIntegral},
      {"relegationFlag", &QualifyingLevelEntity::relegationFlag},
      {"smallPromotionFlag", &QualifyingLevelEntity::smallPromotionFlag},
      {"demotionFlag", &QualifyingLevelEntity::demotionFlag},
      {"promotionFlag", &QualifyingLevelEntity::promotionFlag},
  }};
};

class QualifyingLevelDBModel : public AbstractDBModel<QualifyingLevelDBModel, QualifyingLevelEntity> {
 public:
  static constexpr std::string_view kFileName = "QualifyingLevel.data";
};

}  // namespace Corvane
