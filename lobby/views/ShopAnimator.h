#pragma once
// The shop hero's pose cycle: after a wait (0.5 s after creation or SetInit, then a random 1 to 3 s)
// the hero's machine takes the pose state `roleState` for `time` seconds, then Idle; timed by the
// scaled frame time. Without a roleCtrl it keeps counting and changes no state. Main thread only.
#include <string>

#include "framesync/RoleState.h"
#include "lobby/views/RoleCtrl.h"
#include "platform/engine/Component.h"
#include "platform/engine/animation/Animator.h"

namespace Lobby {

class ShopAnimator : public engine::Behaviour {
 public:
  engine::Ref<RoleCtrl> roleCtrl;
  float timer = 0.0f;     // seconds the current pose has run
  float time = 2.0f;      // seconds of a pose
  float mortime = 0.5f;   // seconds to wait before the next pose
  float mortimer = 0.0f;  // seconds waited so far
  bool morBoo = false;    // a pose is running
  bool ismorBoo = true;   // no pose has started since the last reset
  FrameSync::RoleState roleState = FrameSync::RoleState::None;

  // The pose state; once a pose has run since the last reset, also a new random wait.
  void PlayAniOne(int state);
  void PlayAniTwo(int state) { PlayAniOne(state); }
  void PlayIdle() const;
  void SetInit() noexcept;
  // Seconds of the controller's first clip named `clipName` (every clip name is logged on the way);
  // 0 without an animator, name or controller, or when no clip has that name.
  [[nodiscard]] static float GetClipLength(const engine::Animator* animator, const std::string& clipName);

 protected:
  void Update() override;

 private:
  void Switch(FrameSync::RoleState state) const;
  // 1 to 3 seconds, both included.
  static float DrawWait() noexcept;
};

}  // namespace Lobby
