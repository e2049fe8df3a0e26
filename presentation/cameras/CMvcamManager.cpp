/*
 * Looks up rig objects by index and fills target groups. The lookups and SetCameraTargetGroup
 * share one bounds-checked helper, so a bad index gives null instead of reading past an array.
 * SetCameraTargetGroup checks all its input before it builds the new member list, so a refused
 * call leaves the group as it was.
 */
#include "presentation/cameras/CMvcamManager.h"

#include <spdlog/spdlog.h>

#include "presentation/cameras/TargetGroupModeChangeCMvcam.h"

namespace Presentation {
namespace {

// A null result can mean a bad index or a Ref in the list whose Get gives null; callers can't tell
// which.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int index) {
  // The sign test must precede the cast, since -1 as size_t would become a huge number.
  return index >= 0 && static_cast<std::size_t>(index) < list.size()
             ? list[static_cast<std::size_t>(index)].Get()
             : nullptr;
}

}  // namespace

camrig::VirtualCamera* CMvcamManager::GetCMvcam(CMMode mode, int index) const {
  switch (mode) {
    case CMMode::TargetPlayer:
      return At(targetPlayerCMvcam, index);
    case CMMode::TargetGroup:
      return At(targetGroupCMvcam, index);
    case CMMode::MainCity:
      return At(mainCityCMvcam, index);
    case CMMode::ComeInGoal:
      return At(comeInGoalCMvcam, index);
  }
  // Reached by a number cast to CMMode that matches no enumerator.
  return nullptr;
}

TargetGroupModeChangeCMvcam* CMvcamManager::GetTargetGroupModeChangeScript(int index) const {
  return At(targetGroupModeChangeCMvcams, index);
}

void CMvcamManager::SetCameraTargetGroup(int index, const std::vector<engine::Transform*>& targets,
                                         const std::vector<float>& weights,
                                         const std::vector<float>& radius) {
  camrig::TargetGroup* group = At(cameraTargetGroups, index);
  if (group == nullptr) {
    spdlog::error("SetCameraTargetGroup: no target group {}", index);
    return;
  }
  // Longer weight or radius lists are accepted and their tails ignored; shorter ones would be read
  // out of bounds below.
  if (weights.size() < targets.size() || radius.size() < targets.size()) {
    spdlog::error("SetCameraTargetGroup: {} targets but {} weights and {} radii", targets.size(),
                  weights.size(), radius.size());
    return;
  }
  std::vector<camrig::TargetGroup::Target> members;
  members.reserve(targets.size());
  for (std::size_t k = 0; k < targets.size(); ++k) members.push_back({targets[k], weights[k], radius[k]});
  group->SetTargets(std::move(members));
}

}  // namespace Presentation
