#pragma once
// RoleCtrl: sits on the root of a hero model shown outside a match and owns its RoleFSMMgr. At
// creation it takes the animator of its own object, builds the machine and keeps its second child
// as m_Parent (a model without an animator or a second child is a template fault: logged, left
// unset). Every frame it runs the current state's stay step; scripts may run it once more as Update.
// The model's display avatar is the built-in resource "RoleMesh/<model name>/ShowAvatar".
// Main thread only.
#include <memory>

#include "lobby/views/RoleFSMMgr.h"
#include "platform/engine/animation/Avatar.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"
#include "platform/engine/animation/Animator.h"

namespace Lobby {

class RoleCtrl : public engine::Behaviour {
 public:
  engine::Ref<engine::Animator> m_anim;
  std::shared_ptr<RoleFSMMgr> m_fsm;
  engine::Ref<engine::Transform> m_Parent;

  // The scene system and the scripts call it; the model keeps its place.
  void SetPostion(engine::Vector3 /*position*/, engine::Vector3 /*eulerAngles*/) const noexcept {}
  void Update() override;
  // Null when that resource is missing or is no avatar.
  [[nodiscard]] std::shared_ptr<engine::Avatar> GetShowAvatar() const;

 protected:
  void Awake() override;
};

}  // namespace Lobby
