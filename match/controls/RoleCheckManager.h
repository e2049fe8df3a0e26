#pragma once
// The shot area: a trigger volume around the local role that turns with the aiming direction (10103,
// an engine::Vector3 in screen axes; other payloads ignored) and keeps the team-mates and opponents
// inside it. After every entry or exit it publishes on GameDispatcher:
//   10008 m_SendDataTeamRoleCheck    bool               a team-mate is in the area
//   10102 m_SendDataPassBallRoleTran engine::Transform* the nearest team-mate (the first of equal
//                                                       nearest), or no payload when none
// The local player's own role and objects without a RoleManager are ignored; a role destroyed inside
// the area leaves it. The lists are kept when the volume is disabled (the physics reports the exits).
// Main thread only.
#include <any>
#include <vector>

#include "match/views/RoleManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/physics/Collider.h"

namespace Match {

class RoleCheckManager final : public engine::Behaviour, public engine::TriggerReceiver {
 public:
  std::vector<engine::Ref<RoleManager>> teamRoleManagerList;
  std::vector<engine::Ref<RoleManager>> enemyRoleManagerList;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // The team-mate in the list nearest to the volume; null when the list is empty.
  [[nodiscard]] RoleManager* NearestTeamRole() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { OnDisable(); }

 private:
  void OnShootDir(const std::any& payload);
  void Publish() const;
};

}  // namespace Match
