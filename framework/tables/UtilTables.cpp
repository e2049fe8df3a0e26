// The utility library's config-table lists (the rest of Util is in util/): defined beside the table
// models they read.
#include "framework/tables/HerosDBModel.h"
#include "framework/tables/QualifyingLevelDBModel.h"
#include "framework/tables/RoleDBModel.h"
#include "framework/tables/ShopDBModel.h"
#include "framework/tables/ShopRpleResDBModel.h"
#include "framework/tables/TalentExcDBModel.h"
#include "framework/util/Util.h"

namespace Corvane {
namespace {

// Collects a pointer to each row of a model's list, in list order. The pointers are non-owning and
// non-const: a caller must not delete them, writes through them reach the rows themselves, and
// they hold only while those rows stay in place. A table without rows gives an empty vector, which
// is a success.
template <class TModel, class TEntity>
Result<std::vector<TEntity*>> RowsOf() {
  auto model = TModel::Instance();
  // The error is passed on unchanged, rewrapped because the Result types differ.
  if (!model) return Result<std::vector<TEntity*>>::Fail(model.Error());
  std::vector<TEntity*> rows;
  rows.reserve(model.Value()->GetList().size());
  for (TEntity& row : model.Value()->GetList()) rows.push_back(&row);
  return rows;
}

}  // namespace

Result<std::vector<RoleEntity*>> Util::GetRoleList() { return RowsOf<RoleDBModel, RoleEntity>(); }
Result<std::vector<HerosEntity*>> Util::GetHerosList() { return RowsOf<HerosDBModel, HerosEntity>(); }
Result<std::vector<TalentExcEntity*>> Util::GetTalentList() { return RowsOf<TalentExcDBModel, TalentExcEntity>(); }
Result<std::vector<QualifyingLevelEntity*>> Util::GetQualifyingLevelList() {
  return RowsOf<QualifyingLevelDBModel, QualifyingLevelEntity>();
}
Result<std::vector<ShopEntity*>> Util::GetShopList() { return RowsOf<ShopDBModel, ShopEntity>(); }
// Despite the name, the rows come from the ShopRpleRes table, not from Role.data.
Result<std::vector<ShopRpleResEntity*>> Util::GetShopRoleNameList() {
  return RowsOf<ShopRpleResDBModel, ShopRpleResEntity>();
}

}  // namespace Corvane
