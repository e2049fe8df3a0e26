#pragma once
// Switches between two sets of target-group virtual cameras as the local player's role crosses a
// line across the pitch at z = +offset or -offset (chosen by team and half): the initial set (the
// entries marked init) and the alternate set (the others), exactly one set enabled. Every frame
// update measures the role's distance `dis` from the switching point; every late update applies
// the switching rule (UpdateCameraPos). Without a role nothing switches and dis is 0.
#include <vector>

#include "platform/camrig/VirtualCamera.h"

namespace Presentation {

class TargetGroupModeChangeCMvcam : public engine::Behaviour {
 public:
  struct CMvcam {
    engine::Ref<camrig::VirtualCamera> virtualCamera;
    bool init = false;
  };

  std::vector<CMvcam> cMvcams;
  float changeUpDis = 1000;
  float changeDownDis = 1000;
  float offset = 0;
  float dis = 0;

  // Applies the switching rule to `tran`'s z with team flag `teamFlag` (1 red, 2 blue) and the
  // match's half.
  void UpdateCameraPos(const engine::Transform* tran, int teamFlag);
  // true: the alternate set goes live; false: the initial set.
  void SetTargetGroupModeUpCameraEnabled(bool enabled);

  // "changeUpDis", "changeDownDis", "offset".
  void ReadProperties(const engine::PropertyMap& properties) override;

 protected:
  void Start() override { SetTargetGroupModeUpCameraEnabled(false); }
  void Update() override;
  void LateUpdate() override;
};

}  // namespace Presentation
