/*
 * Tracks which roles stand in the trigger volume and tells the dispatcher who can receive a pass.
 * Aim messages only turn the volume; the physics then reports entries and exits, which edit the
 * two lists and publish. The nearest team-mate is computed at publishing time, so movement inside
 * the volume alone sends nothing new.
 */
#include "match/controls/RoleCheckManager.h"

#include <algorithm>
#include <limits>

#include "match/BattleMainSystem.h"
#include "match/controls/LocalPlayer.h"
#include "net/DisPatcherCommonClass.h"
#include "net/GameDispatcher.h"
#include "platform/engine/Quaternion.h"

namespace Match {

using Corvane::DisPatcherCommonClass;
using Corvane::GameDispatcher;

void RoleCheckManager::OnEnable() {
  GameDispatcher::Instance().AddEventListener(DisPatcherCommonClass::m_SendDataShootDir, GameDispatcher::OnActionHander::Bind<&RoleCheckManager::OnShootDir>(this));
}

void RoleCheckManager::OnDisable() {
  GameDispatcher::Instance().RemoveEventListener(DisPatcherCommonClass::m_SendDataShootDir, GameDispatcher::OnActionHander::Bind<&RoleCheckManager::OnShootDir>(this));
}

void RoleCheckManager::OnShootDir(const std::any& payload) {
  const auto* v = std::any_cast<engine::Vector3>(&payload);
  if (v == nullptr) return;
  const BattleMainSystem* hub = BattleMainSystem::Instance();
  // Without a battle hub the first half is assumed.
  const bool firstHalf = hub == nullptr || hub->IsFirstHalf;
  const bool red = LocalTeam() == Sim::TeamFlag::RedTeam;
  // Screen axes map onto the pitch with a sign that flips by team and by half. The red team in the
  // first half gets 1, so a drag (3, 4) faces (3, 0, 4); in the second half it gets -1 and faces
  // (-3, 0, -4). Any other team has the opposite signs.
  const float s = red == firstHalf ? 1.0f : -1.0f;
  const engine::Vector3 facing{s * v->x, 0.0f, s * v->y};
  // A zero vector has no direction to look along, so the volume keeps its last rotation.
  if (facing.SqrMagnitude() > 0.0f) GetTransform()->SetRotation(engine::Quaternion::LookRotation(facing));
}

void RoleCheckManager::OnTriggerEnter(engine::Collider& other) {
  RoleManager* role = other.GetGameObject()->GetComponent<RoleManager>();
  if (role == nullptr || role->playerId == LocalPlayerId()) return;
  (role->teamFlag == LocalTeam() ? teamRoleManagerList : enemyRoleManagerList).emplace_back(role);
  // Sent for opponents too, which repeats the team-mate data and refreshes the nearest one.
  Publish();
}

void RoleCheckManager::OnTriggerExit(engine::Collider& other) {
  RoleManager* role = other.GetGameObject()->GetComponent<RoleManager>();
  // A role being destroyed leaves as its view goes: its entry reads null, and goes too.
  const auto leaving = [role](const engine::Ref<RoleManager>& r) { return !r || r.Get() == role; };
  // Both lists are swept, since a destroyed role can no longer say which team it was on.
  const std::size_t removed = std::erase_if(teamRoleManagerList, leaving) + std::erase_if(enemyRoleManagerList, leaving);
  // An object without a role still publishes if the sweep dropped a dead entry, so listeners do
  // not keep a vanished target.
  if (role != nullptr || removed > 0) Publish();
}

RoleManager* RoleCheckManager::NearestTeamRole() const {
  RoleManager* nearest = nullptr;
  float best = std::numeric_limits<float>::infinity();
  const engine::Vector3 here = GetTransform()->Position();
  for (const auto& ref : teamRoleManagerList) {
    RoleManager* role = ref.Get();
    // Entries can turn null before their exit is reported, so null also comes back when no listed
    // role is alive.
    if (role == nullptr) continue;
    const float d = engine::Vector3::Distance(here, role->GetTransform()->Position());
    // The strict comparison keeps the earlier entry on a tie, and starting from infinity lets the
    // first live role win.
    if (d < best) {
      best = d;
      nearest = role;
    }
  }
  return nearest;
}

void RoleCheckManager::Publish() const {
  auto& bus = GameDispatcher::Instance();
  bus.DisPath(DisPatcherCommonClass::m_SendDataTeamRoleCheck, !teamRoleManagerList.empty());
  RoleManager* nearest = NearestTeamRole();
  // An empty any tells listeners there is no target. A found one travels as a transform pointer,
  // so they must cast to exactly that type.
  bus.DisPath(DisPatcherCommonClass::m_SendDataPassBallRoleTran,
              nearest != nullptr ? std::any(nearest->GetTransform()) : std::any());
}

}  // namespace Match
