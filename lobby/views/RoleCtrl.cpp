/*
 * Builds the hero model's state machine in Awake and steps it from Update; the states reach the
 * animator back through this object's m_anim.
 */
#include "lobby/views/RoleCtrl.h"

#include <spdlog/spdlog.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"

namespace Lobby {

void RoleCtrl::Awake() {
  m_anim = GetComponent<engine::Animator>();
  if (!m_anim) spdlog::error("RoleCtrl {}: no animator on the model", GetGameObject()->GetName());
  m_fsm = std::make_shared<RoleFSMMgr>(this);
  // Child indices start at 0, so 1 is the second child.
  m_Parent = GetTransform()->GetChild(1);
  if (!m_Parent) spdlog::error("RoleCtrl {}: the model has no second child", GetGameObject()->GetName());
}

void RoleCtrl::Update() {
  if (m_fsm) m_fsm->OnUpdate();
}

std::shared_ptr<engine::Avatar> RoleCtrl::GetShowAvatar() const {
  return engine::Resources::Load<engine::Avatar>("RoleMesh/" + GetGameObject()->GetName() + "/ShowAvatar");
}

}  // namespace Lobby
