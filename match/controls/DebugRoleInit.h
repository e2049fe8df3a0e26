#pragma once
// DebugRoleInit: on a test dummy role's view object, binds the dummy to the match views without the
// lobby's match set-up. Init (once the SimEntityView on the same object has its entity, called by a
// binding of the dummy's template) registers the model under "Model" (its child 0) with the next free
// player id (one above the local player's and every registered one), binds its RoleManager to the
// entity as a Kestrovan of no stand position, in the slot whose raw value is that id + 1, binds the
// team-flag canvas at child 0 of child 1 to the id, removes child 2 (the local player's own part) and
// shows the outline. Each frame after it, the outline takes the opposing colour while the dummy is not
// on the local player's team. Main thread only.
#include <cstdint>

#include "match/views/RoleManager.h"
#include "platform/engine/Component.h"

namespace Match {

class DebugRoleInit final : public engine::Behaviour {
 public:
  static constexpr std::string_view kModelParent = "Model";
  static constexpr int kFlagCanvasChild = 1;
  static constexpr int kLocalOnlyChild = 2;

  // The dummy's role view, set by Init.
  engine::Ref<RoleManager> roleManager;

  // False (logged, nothing registered) without a bound entity view, a model with a RoleManager under
  // "Model", or the battle scene's model registry.
  bool Init();

 protected:
  void Update() override;
};

}  // namespace Match
