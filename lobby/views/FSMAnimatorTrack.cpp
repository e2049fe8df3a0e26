/*
 * Turns a timeline clip into a state switch on the bound hero. CreateBehaviour parses the clip's
 * name into a state and copies the offsets into a behaviour; ProcessFrame then finds the hero's
 * machine once per graph run and carries out the switch that OnBehaviourPlay requested through
 * toChangeState.
 */
#include "lobby/views/FSMAnimatorTrack.h"

#include <spdlog/spdlog.h>

#include "framesync/roles/CtrlBase.h"
#include "lobby/views/RoleCtrl.h"

namespace Lobby {

std::unique_ptr<timeline::PlayableBehaviour> FSMAnimatorTrackAsset::CreateBehaviour(
    const timeline::GraphContext& /*context*/) const {
  const std::string_view name = animationClip ? std::string_view(animationClip->GetName()) : std::string_view{};
  const std::optional<FrameSync::RoleState> state = FrameSync::ParseRoleState(name);
  if (!state) {
    spdlog::error("FSMAnimatorTrack: clip \"{}\" names no RoleState; the clip does nothing", name);
    return nullptr;
  }
  auto behaviour = std::make_unique<FSMAnimatorTrackBehviour>();
  behaviour->roleState = *state;
  behaviour->position = clipOffects.position;
  behaviour->rotation = clipOffects.rotation;
  return behaviour;
}

void FSMAnimatorTrackBehviour::OnGraphStop() {
  fristFrame = true;
  toChangeState = false;
}

void FSMAnimatorTrackBehviour::FindMachine(engine::GameObject& hero) {
  // Both are cleared because a new run may bind another hero, and a machine left from the last one
  // would still be picked in ProcessFrame.
  syncRoleFSMMgr.reset();
  roleFSMMgr.reset();
  if (const auto* ctrl = hero.GetComponent<FrameSync::CtrlBase>(); ctrl != nullptr && ctrl->m_fsm) {
    syncRoleFSMMgr = ctrl->m_fsm;
  } else if (const auto* role = hero.GetComponent<RoleCtrl>(); role != nullptr && role->m_fsm) {
    roleFSMMgr = role->m_fsm;
  } else {
    spdlog::error("FSM动画状态机无法找到，无法播放FSM动画");
  }
}

void FSMAnimatorTrackBehviour::ProcessFrame(const timeline::FrameData& /*frame*/, engine::Object* binding) {
  auto* hero = dynamic_cast<engine::GameObject*>(binding);
  // Without a hero the flag stays set, so the lookup and the offsets wait for the first frame that
  // has one.
  if (fristFrame && hero != nullptr) {
    fristFrame = false;
    FindMachine(*hero);
    engine::Transform* t = hero->GetTransform();
    t->SetLocalPosition(t->LocalPosition() + position);
    t->SetLocalEulerAngles(t->LocalEulerAngles() + rotation);
  }
  if (!toChangeState) return;
  // Cleared before the lookup, so a request that finds no live machine is dropped, not retried on
  // each frame.
  toChangeState = false;
  if (const auto sync = syncRoleFSMMgr.lock()) {
    sync->ChangeState(roleState);
  } else if (const auto lobby = roleFSMMgr.lock()) {
    lobby->ChangeState(roleState);
  }
}

}  // namespace Lobby
