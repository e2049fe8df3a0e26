/*
 * Declares the talent row, its column list and the model bound to the talent file. Several
 * columns, such as Name, Icon and the Tag group, also appear in ShopEntity, but the two structs
 * share only AbstractEntity. A change to such a column in both tables has to be made in both
 * structs.
 */
#pragma once
// "TalentExc.data": the talents, their levels, costs and tags.
#include <array>
#include <optional>
#include <string>

#include "framework/tables/AbstractDBModel.h"

namespace Corvane {

struct TalentExcEntity : AbstractEntity {
  std::optional<std::string> Name;
  std::optional<std::string> Icon;
  std::optional<std::string> Desc;
  int TagType = 0;
  std::optional<std::string> TagDesc;
  int TagSt = 0;
  int NowLevel = 0;
  int MaxLevel = 0;
  int ResId = 0;
  int ResNum = 0;
  std::optional<std::string> MaxTagIcon;
  std::optional<std::string> MinTagIcon;
  int IsActive = 0;
  std::optional<std::string> ModelPath;

  // Id has a pair here but no member above because it is inherited from AbstractEntity: 14 members
  // declared here plus Id make the 15 entries.
  static constexpr std::array<TableColumn<TalentExcEntity>, 15> kColumns{{
      {"Id", &TalentExcEntity::Id},
      {"Name", &TalentExcEntity::Name},
      {"Icon", &TalentExcEntity::Icon},
      {"Desc", &TalentExcEntity::Desc},
      {"TagType", &TalentExcEntity::TagType},
      {"TagDesc", &TalentExcEntity::TagDesc},
      {"TagSt", &TalentExcEntity::TagSt},
      {"NowLevel", &TalentExcEntity::NowLevel},
      {"MaxLevel", &TalentExcEntity::MaxLevel},
      {"ResId", &TalentExcEntity::ResId},
      {"ResNum", &TalentExcEntity::ResNum},
      {"MaxTagIcon", &TalentExcEntity::MaxTagIcon},
      {"MinTagIcon", &TalentExcEntity::MinTagIcon},
      {"IsActive", &TalentExcEntity::IsActive},
      {"ModelPath", &TalentExcEntity::ModelPath},
  }};
};

class TalentExcDBModel : public AbstractDBModel<TalentExcDBModel, TalentExcEntity> {
 public:
  static constexpr std::string_view kFileName = "TalentExc.data";
};

}  // namespace Corvane
