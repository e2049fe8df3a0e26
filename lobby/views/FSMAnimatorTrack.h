#pragma once
// A timeline track whose clips switch the state of the bound hero: its frame-sync machine
// (CtrlBase::m_fsm) when it has one, else the machine of its RoleCtrl. A clip is named by its
// animation clip, whose name is a RoleState member name; a clip naming no member logs an error when
// the graph is built and does nothing. On the first frame a clip processes (and the first after each
// graph stop) the clip's offsets move the hero: position added to its local position, rotation
// added to its local Euler angles, so each play of the timeline moves it again. A clip start asks
// for one switch, made in the next frame the clip processes; a pause or graph stop before that drops
// it. Main thread only.
#include <memory>

#include "framesync/RoleState.h"
#include "framesync/roles/SyncRoleFSMMgr.h"
#include "lobby/views/RoleFSMMgr.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Vector3.h"
#include "platform/engine/animation/AnimationClip.h"
#include "platform/timeline/TrackAsset.h"

namespace Lobby {

struct ClipOffects {
  engine::Vector3 position{};
  engine::Vector3 rotation{};
};

class FSMAnimatorTrackAsset final : public timeline::ClipAsset {
 public:
  std::shared_ptr<engine::AnimationClip> animationClip;  // only its name is used
  ClipOffects clipOffects;

  [[nodiscard]] std::unique_ptr<timeline::PlayableBehaviour> CreateBehaviour(
      const timeline::GraphContext& context) const override;
};

class FSMAnimatorTrackBehviour final : public timeline::PlayableBehaviour {
 public:
  FrameSync::RoleState roleState = FrameSync::RoleState::None;
  engine::Vector3 position{};
  engine::Vector3 rotation{};
  std::weak_ptr<FrameSync::SyncRoleFSMMgr> syncRoleFSMMgr;
  std::weak_ptr<RoleFSMMgr> roleFSMMgr;
  bool fristFrame = true;
  bool toChangeState = false;

  void OnGraphStop() override;
  void OnBehaviourPlay() override { toChangeState = true; }
  void OnBehaviourPause() override { toChangeState = false; }
  void ProcessFrame(const timeline::FrameData& frame, engine::Object* binding) override;

 private:
  void FindMachine(engine::GameObject& hero);
};

class FSMAnimatorTrack final : public timeline::Track<FSMAnimatorTrackAsset, engine::GameObject> {
 public:
  using Track::Track;
};

}  // namespace Lobby
