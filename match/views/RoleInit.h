#pragma once
// RoleInit: on a role's entity view object, binds the view to the hero model that the match set-up
// registered under the role's player id. Init (once the view is bound to its entity and the entity
// is in the verified frame) initialises the model's RoleManager, hands the local player's role to
// the scripts (PVPRoleManager.InitMineRole, the kick-off camera, the local flag) or outlines another
// role in its team's colour, and the frame updates after it move the model under the view's child
// "Model". Main thread only.
//
// View layout: a child "Model"; child index 1 whose child 0 carries the role's team-flag canvas
// (UICanvasTeamFlagManager, bound to the role's player id with every flag hidden); child index 2 is
// kept only on the local player's role.
#include <cstdint>

#include "match/views/RoleManager.h"
#include "platform/engine/Component.h"

namespace Match {

class RoleInit : public engine::Behaviour {
 public:
  static constexpr std::string_view kModelParent = "Model";
  static constexpr int kFlagCanvasChild = 1;
  static constexpr int kLocalOnlyChild = 2;

  engine::Ref<RoleManager> roleManager;
  bool initRole = false;  // from Init until the model is in place
  std::int32_t playerId = 0;

  // False (logged) when no match or services run, the view is not bound, its entity is not in the
  // verified frame, or no model with a RoleManager is registered for the role's player id.
  bool Init();

 protected:
  void Update() override;

 private:
  void InitTeamFlag();
};

}  // namespace Match
