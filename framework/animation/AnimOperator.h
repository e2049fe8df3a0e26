#pragma once
// What AnimationManager plays an object's animations through: one operator per animation runtime.
// AnimOperatorArmature drives the 2D armature component of its object. Main thread only.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/skeletal2d/ArmatureComponent.h"

namespace Corvane {

enum class AnimationType : std::int32_t {
  Armature = 0,  // the 2D armature runtime
};

class AnimOperator {
 public:
  explicit AnimOperator(engine::GameObject* go) : go(go) {}
  AnimOperator(const AnimOperator&) = delete;
  AnimOperator& operator=(const AnimOperator&) = delete;
  virtual ~AnimOperator() = default;

  void AddOnCompleteListener(std::function<void()> action) { onComplete = std::move(action); }
  // Plays the animation of that name, looping or once (then onComplete is called).
  virtual void Play(const std::string& name, bool isLoop) = 0;
  virtual void Stop() = 0;

  engine::Ref<engine::GameObject> go;
  std::function<void()> onComplete;
};

class AnimOperatorArmature final : public AnimOperator {
 public:
  // Takes the armature component of `go` (none: the operator plays nothing).
  explicit AnimOperatorArmature(engine::GameObject* go);
  ~AnimOperatorArmature() override;

  // Fades the animation in with the runtime's default fade time on layer 0, fading out the others of
  // that layer; played once, its "complete" event calls onComplete once.
  void Play(const std::string& name, bool isLoop) override;
  void Stop() override;

  engine::Ref<skeletal2d::ArmatureComponent> armature;

 private:
  void StopListening();
  skeletal2d::CallbackList<const std::string&>::Id listening_ = 0;
};

}  // namespace Corvane
