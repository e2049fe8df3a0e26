#pragma once
// Per-role run-time animation clip overrides, one slot per Types member (the role's own animator
// and the ball's), and a mailbox of command strings that animation events post and role states
// take. A slot is usable once Init filled it: before that, setting does nothing and reading
// answers none. Main thread only.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/animation/AnimationClip.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/animation/AnimatorOverrideController.h"

namespace Presentation {

class DyncmalAnimationClipAssetManager : public engine::Behaviour {
 public:
  enum class Types : std::int32_t { Role = 0, Football = 1 };
  static constexpr std::size_t kTypeCount = 2;

  struct AnimationClipAsset {
    Types name = Types::Role;
    std::vector<std::shared_ptr<engine::AnimationClip>> animationClips;
  };
  using ClipMap = std::map<std::string, std::shared_ptr<engine::AnimationClip>, std::less<>>;

  // Element k holds the replacement clips of Types value k (its position decides, not its name).
  std::vector<AnimationClipAsset> animationAssetClip;
  std::array<std::map<std::string, std::size_t, std::less<>>, kTypeCount> clipNameIndexDic;
  std::array<std::shared_ptr<engine::AnimatorOverrideController>, kTypeCount> overrideController;
  std::array<ClipMap, kTypeCount> targetAnimationClipsDic;
  std::vector<std::string> commandList;

  // Installs the override layer of `types` on the animator (nothing, logged, without a controller).
  void Init(engine::Animator* targetAnimator, Types types);
  void SetAnimationClipInRuntime(const std::string& runtimeClipName, const std::string& animationClipName,
                                 Types types);
  [[nodiscard]] std::shared_ptr<engine::AnimationClip> GetAnimationClipInRuntime(
      const std::string& runtimeClipName, Types types) const;
  void SendCommand(const std::string& command) { commandList.push_back(command); }
  // Takes the first occurrence; false when there is none.
  bool GetCommand(const std::string& command);
  void ClearCommand() { commandList.clear(); }

  static void ResumeAnimationClips(engine::AnimatorOverrideController& controller, const ClipMap& clips);
};

}  // namespace Presentation
