#pragma once
// The registry of the match and lobby camera rig: virtual cameras by mode and index, the
// target-group switchers and the target groups, handed to the scripts, which decide which camera is
// live. It never switches a camera itself. Main thread only.
#include <vector>

#include "platform/camrig/CameraBrain.h"
#include "platform/camrig/TargetGroup.h"
#include "platform/camrig/VirtualCamera.h"

namespace Presentation {

class TargetGroupModeChangeCMvcam;

class CMvcamManager : public engine::Behaviour {
 public:
  enum class CMMode : std::int32_t { TargetPlayer = 0, TargetGroup = 1, MainCity = 2, ComeInGoal = 3 };

  engine::Ref<camrig::CameraBrain> cameraBrain;
  std::vector<engine::Ref<camrig::VirtualCamera>> targetPlayerCMvcam;
  std::vector<engine::Ref<camrig::VirtualCamera>> targetGroupCMvcam;
  std::vector<engine::Ref<TargetGroupModeChangeCMvcam>> targetGroupModeChangeCMvcams;
  std::vector<engine::Ref<camrig::TargetGroup>> cameraTargetGroups;
  std::vector<engine::Ref<camrig::VirtualCamera>> comeInGoalCMvcam;
  std::vector<engine::Ref<camrig::VirtualCamera>> mainCityCMvcam;

  // Null for another mode value or an index outside the mode's array.
  [[nodiscard]] camrig::VirtualCamera* GetCMvcam(CMMode mode, int index) const;
  // Null for an index outside the array.
  [[nodiscard]] TargetGroupModeChangeCMvcam* GetTargetGroupModeChangeScript(int index) const;
  // Replaces the whole member list of group `index` by (targets[k], weights[k], radius[k]); weights
  // and radius at least as long as targets. Nothing for a group index outside the array.
  void SetCameraTargetGroup(int index, const std::vector<engine::Transform*>& targets,
                            const std::vector<float>& weights, const std::vector<float>& radius);
};

}  // namespace Presentation
