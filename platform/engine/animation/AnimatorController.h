#pragma once
// Animator controllers: the state machines an Animator runs. RuntimeAnimatorController is what an
// animator plays (a controller, or an override controller over one); AnimatorController is the
// asset kind "animatorcontroller" of built-in resources and bundles. Immutable once made; main
// thread only.
//
// A controller has parameters (bool, float, int, trigger) and layers. Each layer has states (a
// name, the clip it plays, a speed, optionally a float parameter that multiplies the speed), a
// default state, transitions from any state and transitions from each state. A transition goes to
// a state of its layer when all its conditions hold (and, with an exit time, once the source's
// normalised time has reached it), over `duration` seconds of animator time (0: at once). Clip
// names are unique within a controller; every name a definition uses must exist, else the
// constructor throws std::invalid_argument naming it.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/animation/AnimationClip.h"

namespace engine {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
  std::string name{};
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Bool;
  float defaultFloat = 0.0f;  // Float
  int defaultInt = 0;         // Int
  bool defaultBool = false;   // Bool (triggers start unset)
};

// If / IfNot: a bool or trigger is set / unset. Greater / Less: a float or int against the
// threshold. Equals / NotEqual: an int against the threshold.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter{};
  float threshold = 0.0f;
};

struct AnimatorStateTransition {
  std::string destination{};
  std::vector<AnimatorCondition> conditions{};
  std::optional<float> exitTime{};  // normalised time of the source it waits for, when set
  float duration = 0.0f;          // seconds
};

struct AnimatorState {
  std::string name{};
  std::shared_ptr<AnimationClip> motion{};  // none: the state lasts one second
  float speed = 1.0f;
  std::string speedParameter{};  // a float parameter multiplying `speed`; empty: none
  std::vector<AnimatorStateTransition> transitions{};
};

struct AnimatorControllerLayer {
  std::string name{};
  float defaultWeight = 1.0f;
  std::string defaultState{};  // empty: the first state
  std::vector<AnimatorState> states{};
  // Checked before the current state's own; they never lead to the state already current.
  std::vector<AnimatorStateTransition> anyStateTransitions{};
};

class AnimatorController;

class RuntimeAnimatorController : public Asset {
 public:
  using Asset::Asset;
  // Every clip the states play, each once, in layer and state order; an override controller
  // lists its replacement in the place of each clip it replaces.
  [[nodiscard]] virtual std::vector<std::shared_ptr<AnimationClip>> AnimationClips() const = 0;
  // The controller whose parameters and layers run.
  [[nodiscard]] virtual const AnimatorController& BaseController() const noexcept = 0;
  // The clip that plays where the base controller names `clip`: the clip itself or its replacement.
  [[nodiscard]] virtual const std::shared_ptr<AnimationClip>& Resolve(const std::shared_ptr<AnimationClip>& clip) const noexcept = 0;
};

class AnimatorController final : public RuntimeAnimatorController {
 public:
  static constexpr std::string_view kBundleType = "animatorcontroller";

  struct Definition {
    std::vector<AnimatorControllerParameter> parameters{};
    std::vector<AnimatorControllerLayer> layers{};  // at least one, each with a state
  };

  AnimatorController(std::string name, Definition definition);

  [[nodiscard]] std::vector<std::shared_ptr<AnimationClip>> AnimationClips() const override { return clips_; }
  [[nodiscard]] const AnimatorController& BaseController() const noexcept override { return *this; }
  [[nodiscard]] const std::shared_ptr<AnimationClip>& Resolve(const std::shared_ptr<AnimationClip>& clip) const noexcept override {
    return clip;
  }

  [[nodiscard]] const std::vector<AnimatorControllerParameter>& Parameters() const noexcept { return definition_.parameters; }
  [[nodiscard]] const std::vector<AnimatorControllerLayer>& Layers() const noexcept { return definition_.layers; }
  // Index into Parameters(), or -1.
  [[nodiscard]] int FindParameter(std::string_view name) const noexcept;
  // Index into Layers()[layer].states, or -1.
  [[nodiscard]] int FindState(int layer, std::string_view state) const noexcept;

  // The definition with names resolved to indices, as an animator steps it.
  struct CompiledCondition {
    AnimatorConditionMode mode;
    int parameter;
    float threshold;
  };
  struct CompiledTransition {
    int destination;
    std::vector<CompiledCondition> conditions;
    std::optional<float> exitTime;
    float duration;
  };
  struct CompiledLayer {
    int defaultState;
    std::vector<std::vector<CompiledTransition>> stateTransitions;  // by state
    std::vector<CompiledTransition> anyStateTransitions;
    std::vector<int> speedParameters;  // by state; -1: none
  };
  [[nodiscard]] const std::vector<CompiledLayer>& Compiled() const noexcept { return compiled_; }

  // Bundle form (JSON: parameters, clips inline, layers with states and transitions naming clips,
  // states and parameters). Decode throws std::exception on malformed data or a definition the
  // constructor refuses.
  [[nodiscard]] std::string Encode() const;
  [[nodiscard]] static std::shared_ptr<AnimatorController> Decode(std::string name, std::string_view data);

 private:
  Definition definition_;
  std::vector<std::shared_ptr<AnimationClip>> clips_;
  std::map<std::string, int, std::less<>> parameterIndex_;
  std::vector<std::map<std::string, int, std::less<>>> stateIndex_;  // by layer
  std::vector<CompiledLayer> compiled_;
};

}  // namespace engine
