/*
 * Keeps the heroes' ids, names and attribute rows as three parallel lists, rebuilt from the script
 * managers, and converts the whole config to and from JSON. UpdateInfo fills the lists, and
 * GetRoleAttr and GetRoleName search them by id; the two FormLuaLayout lookups skip the lists and
 * ask the scripts on each call. Encode and Decode share VisitRecords, so the records' field names
 * are written down once for both directions.
 */
#include "match/config/FootballerConfig.h"

#include <spdlog/spdlog.h>

#include "framework/util/NumberText.h"
#include "framework/util/Util.h"
#include "match/config/ConfigJson.h"
#include "platform/lua/Stack.h"

namespace Match {
namespace {

using ::lua::LuaTable;
using ::lua::LuaValue;

// The first result of a script call, nil when the call gave none.
LuaValue First(const std::optional<std::vector<LuaValue>>& results) {
  return results && !results->empty() ? (*results)[0] : LuaValue();
}

// A number field of a record the scripts handed back (a table); none when absent or not a number.
std::optional<double> NumberField(const LuaValue& record, std::string_view field) {
  const LuaTable* table = record.TryGet<LuaTable>();
  return table != nullptr ? table->Get<double>(field) : std::nullopt;
}

using RecordFields = std::initializer_list<std::pair<const char*, float*>>;

// The records, each a JSON object with its fields under their script names.
template <class Visit>
void VisitRecords(const FootballerConfig& config, Visit&& visit) {
  // The config is const, but its shared pointers lead to mutable records, so the same float
  // pointers serve Encode for reading and Decode for writing.
  visit("clampDis", {{"Normal", &config.clampDis->Normal}, {"BaiBuChuanYang", &config.clampDis->BaiBuChuanYang}});
  visit("siteScope", {{"FullInGoal", &config.siteScope->FullInGoal},
                      {"HalfGround", &config.siteScope->HalfGround},
                      {"FullGround", &config.siteScope->FullGround}});
  visit("siteScopeTurnAngleDebuffer", {{"maxTurnAngle", &config.siteScopeTurnAngleDebuffer->maxTurnAngle},
                                       {"maxPrecisionDebuffer", &config.siteScopeTurnAngleDebuffer->maxPrecisionDebuffer}});
  visit("footBallRigBodyAttr", {{"mass", &config.footBallRigBodyAttr->mass},
                                {"drag", &config.footBallRigBodyAttr->drag},
                                {"angularDrag", &config.footBallRigBodyAttr->angularDrag},
                                {"maxAngularVelocity", &config.footBallRigBodyAttr->maxAngularVelocity}});
  visit("shootBallForceVateFormPower", {{"f1", &config.shootBallForceVateFormPower->f1},
                                        {"f2", &config.shootBallForceVateFormPower->f2},
                                        {"f3", &config.shootBallForceVateFormPower->f3},
                                        {"f4", &config.shootBallForceVateFormPower->f4}});
}

}  // namespace

void FootballerConfig::UpdateInfo() {
  if (First(Corvane::Util::CallMethod("RoomMessageMgr", "GetRoleAttrList")).IsNil()) return;
  // The new lists are built in locals, so the config's own lists stay whole and in step until
  // every id has been asked.
  std::vector<std::int32_t> ids;
  std::vector<std::string> names;
  std::vector<std::vector<float>> rows;
  for (std::int32_t id = 1; id <= roleNum; ++id) {
    const LuaValue idArg[] = {LuaValue(id)};
    const LuaValue info = First(Corvane::Util::CallMethod("DataManager", "GetRoleInfo", idArg));
    const LuaTable* record = info.TryGet<LuaTable>();
    // An id without a record is skipped before anything is pushed, which keeps the three lists at
    // the same length: index i means the same hero in each.
    if (record == nullptr) continue;
    const LuaValue talents = First(Corvane::Util::CallMethod("DataManager", "GetRoleTalents", idArg));
    std::vector<float> row;
    if (const LuaTable* list = talents.TryGet<LuaTable>()) {
      const std::size_t n = list->Length();
      row.reserve(n + 2);
      // Lua lists count from 1. Three talents give a row of five floats: the values at indexes 0
      // to 2, then the two zeros.
      for (std::size_t k = 1; k <= n; ++k) {
        const auto entry = list->Get<LuaTable>(static_cast<int>(k));
        // A talent that is no table or has no number in Value still takes its place as 0, so later
        // talents keep their positions.
        row.push_back(static_cast<float>(entry ? entry->Get<double>("Value").value_or(0.0) : 0.0));
      }
    }
    row.push_back(0.0f);
    row.push_back(0.0f);
    // The id stored is the record's own rolePlayerId, not the loop's id, and reads as 0 when
    // absent; the lookups match against this stored value.
    ids.push_back(static_cast<std::int32_t>(NumberField(info, "rolePlayerId").value_or(0.0)));
    names.push_back(record->Get<std::string>("roleName").value_or(std::string()));
    rows.push_back(std::move(row));
  }
  // Replacing the lists ends the life of the old rows, so a pointer obtained earlier from
  // GetRoleAttr must not be used after this.
  roleIdList = std::move(ids);
  roleNameList = std::move(names);
  roleAttrList = std::move(rows);
}

const std::vector<float>* FootballerConfig::GetRoleAttr(std::int32_t id) const {
  // The scripts can write each list on its own, so the search stops at the shorter of the two. The
  // pointer returned refers into roleAttrList and lasts only while that list is unchanged.
  for (std::size_t i = 0; i < roleIdList.size() && i < roleAttrList.size(); ++i) {
    if (roleIdList[i] == id) return &roleAttrList[i];
  }
  return nullptr;
}

std::optional<std::string> FootballerConfig::GetRoleName(std::int32_t id) const {
  if (roleNameList.empty()) return std::nullopt;
  for (std::size_t i = 0; i < roleIdList.size() && i < roleNameList.size(); ++i) {
    if (roleIdList[i] == id) return roleNameList[i];
  }
  // With ids {1, 2} and names {"A", "B"}, asking for id 9 gives "B"; only an empty name list gives
  // no result.
  return roleNameList.back();
}

float FootballerConfig::GetRoleAttrFormLuaLayout(std::int32_t id, std::string_view attrName) {
  const LuaValue args[] = {LuaValue(id), LuaValue(std::string(attrName))};
  // The result is turned into text first, so a number and a numeric string from the script go
  // through the same parse.
  const std::string text = First(Corvane::Util::CallMethod("DataManager", "GetRoleAttr", args)).ToText();
  const Corvane::Result<float> value = Corvane::ParseNumber<float>(text);
  if (!value) {
    spdlog::error("DataManager.GetRoleAttr({}, {}): {}", id, attrName, value.Error());
    return 0.0f;
  }
  return value.Value();
}

std::string FootballerConfig::GetRoleNameFormLuaLayout(std::int32_t id, std::string_view /*attrName*/) {
  const LuaValue args[] = {LuaValue(id)};
  return First(Corvane::Util::CallMethod("DataManager", "GetRoleName", args)).ToText();
}

std::string FootballerConfig::Encode() const {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  out["roleIdList"] = roleIdList;
  out["roleNameList"] = roleNameList;
  out["roleAttrList"] = roleAttrList;
  VisitRecords(*this, [&](const char* record, RecordFields fields) {
    // The reference stays valid while the fields are filled in, because they are added to the
    // record's object and not to out.
    nlohmann::ordered_json& o = out[record] = nlohmann::ordered_json::object();
    for (const auto& [field, value] : fields) o[field] = *value;
  });
  out["K"] = K;
  out["roleNum"] = roleNum;
  return out.dump();
}

std::shared_ptr<FootballerConfig> FootballerConfig::Decode(std::string name, std::string_view data) {
  const nlohmann::json in = nlohmann::json::parse(data);
  if (!in.is_object()) throw std::invalid_argument("a footballer config is a JSON object");
  auto config = std::make_shared<FootballerConfig>(std::move(name));
  // Leaves the value as constructed when the member is missing; a member of the wrong type throws
  // out of Decode.
  const auto read = [&](const char* field, auto& value) {
    if (const auto found = in.find(field); found != in.end()) config_json::Read(*found, value);
  };
  read("roleIdList", config->roleIdList);
  read("roleNameList", config->roleNameList);
  read("roleAttrList", config->roleAttrList);
  VisitRecords(*config, [&](const char* record, RecordFields fields) {
    const auto found = in.find(record);
    if (found == in.end()) return;
    for (const auto& [field, value] : fields) {
      // Each field is looked up by itself, so a clampDis holding only Normal leaves BaiBuChuanYang
      // at 0. A record that is not an object finds no fields and keeps its defaults.
      if (const auto member = found->find(field); member != found->end()) *value = member->get<float>();
    }
  });
  read("K", config->K);
  read("roleNum", config->roleNum);
  return config;
}

}  // namespace Match
