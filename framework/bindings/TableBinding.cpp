/*
 * Registers the config table rows and the functions that list them as Lua classes, taking the
 * fields of each entity from its kColumns table so that they need not be named here.
 */
#include "framework/bindings/TableBinding.h"

#include "framework/bindings/ScriptArgs.h"
#include "framework/tables/HerosDBModel.h"
#include "framework/tables/QualifyingLevelDBModel.h"
#include "framework/tables/RoleDBModel.h"
#include "framework/tables/ShopDBModel.h"
#include "framework/tables/ShopRpleResDBModel.h"
#include "framework/tables/TalentExcDBModel.h"
#include "framework/util/Util.h"
#include "platform/lua/Class.h"

namespace Corvane {
namespace {

template <class TEntity>
void BindEntity(::lua::LuaState& state, const char* name) {
  ::lua::Class<TEntity> entity(state, name);
  entity.template Base<AbstractEntity>().template Constructor<>();
  // Each column stores its member pointer in a variant, as the columns differ in type. std::visit
  // recovers the actual type and so picks the matching Property. A column added to kColumns
  // therefore reaches scripts with no change here.
  for (const auto& column : TEntity::kColumns) {
    std::visit([&](auto field) { entity.Property(column.name, field); }, column.field);
  }
}

// The getter as a script function: a failed load becomes the call's error.
template <class TEntity>
auto ListGetter(Result<std::vector<TEntity*>> (*get)()) {
  // The lambda keeps the function pointer, so the getter runs on each script call and not at
  // binding time.
  return [get]() { return binding::Raise(get()); };
}

}  // namespace

void BindConfigTables(::lua::LuaState& state) {
  ::lua::Class<AbstractEntity>(state, "AbstractEntity").Property("Id", &AbstractEntity::Id);
  // The rows come after AbstractEntity, which BindEntity names as their base.
  BindEntity<RoleEntity>(state, "RoleEntity");
  BindEntity<HerosEntity>(state, "HerosEntity");
  BindEntity<TalentExcEntity>(state, "TalentExcEntity");
  BindEntity<QualifyingLevelEntity>(state, "QualifyingLevelEntity");
  BindEntity<ShopEntity>(state, "ShopEntity");
  BindEntity<ShopRpleResEntity>(state, "ShopRpleResEntity");

  ::lua::Class<Util>(state, "Corvane.Util")
      .Static("GetRoleList", ListGetter(&Util::GetRoleList))
      .Static("GetHerosList", ListGetter(&Util::GetHerosList))
      .Static("GetTalentList", ListGetter(&Util::GetTalentList))
      .Static("GetQualifyingLevelList", ListGetter(&Util::GetQualifyingLevelList))
      .Static("GetShopList", ListGetter(&Util::GetShopList))
      .Static("GetShopRoleNameList", ListGetter(&Util::GetShopRoleNameList));
}

}  // namespace Corvane
