#pragma once
// SyncRoleStateSlide: the sliding phase of a tackle or an interception. Entry sets the slide's
// animator speed float so that the clip "ChanQiuStalled" lasts distance / speed seconds (both
// phases time themselves by that clip; a missing clip, or a distance or speed that is not positive,
// leaves the float as it was). The local hero then sends "the slide goes on" once and "get up"
// from the same step on, every step: the slide lasts no net frames of its own (maxOpFrame is 0).
#include "framesync/roles/LeadCtrl.h"
#include "framesync/states/SyncActionState.h"

namespace FrameSync {

class SyncRoleStateSlide : public SyncActionState {
 public:
  static constexpr const char* kTimingClip = "ChanQiuStalled";

  struct Codes {
    int goesOn;
    int getUp;
  };

  void OnEnter() override;
  void OnStay() override;

  engine::Ref<LeadCtrl> lc;
  bool toGetUp = false;
  int opFrame = 0;
  int maxOpFrame = 0;

 protected:
  SyncRoleStateSlide(SyncRoleFSMMgr* fsm, RoleState state, const char* multiplier, Codes codes) noexcept
      : SyncActionState(fsm, state), multiplier_(multiplier), codes_(codes) {}
  // Scene units the slide covers, and its speed in units per second.
  [[nodiscard]] virtual float SlideDistance() const = 0;
  [[nodiscard]] float SlideSpeed() const { return ConfigRoleAttr("ChanQiuSpeed"); }

 private:
  void SetSlideSpeed() const;

  const char* multiplier_;
  Codes codes_;
};

}  // namespace FrameSync
