#pragma once
// A component that runs an animator controller on its object. Headless: no pose is computed; what
// it plays is state (parameters, each layer's current and next state with their normalised
// times) that the client and tests read. Main thread only.
//
// Time: every Update advances each layer by the scaled frame time x GetSpeed() x the state's
// speed (state speed x its speed parameter). Normalised time counts loops run: it passes 1 at the
// clip's end and keeps growing, looping or not. A state without a clip lasts one second, a clip
// shorter than a millisecond a millisecond. A disabled animator holds still and keeps its state
// and parameters. Play and the parameter setters act at once; transitions wait for the next Update.
//
// One layer's step: advance the current state (and the next one during a transition); end a
// transition whose duration has run; then, when not in a transition, take the first transition
// whose conditions hold: any-state ones first, then the current state's (those with an exit time
// once the current state's normalised time has reached it). Triggers a transition used are
// cleared. A transition of duration 0 switches at once; the new state starts at time 0.
//
// Animation events: a clip event at time e fires each time the state's playback passes e (every
// loop of a looping clip, once for a clip that does not loop), for the current and the next state
// of every layer; they are delivered after all layers have stepped, layer by layer, the current
// state's before the next state's, each in playback order. An event goes to every active and
// enabled behaviour on the animator's object that is an AnimationEventReceiver (each call isolated
// as a hook); an event nobody receives is logged.
//
// Names that the controller does not have (parameters, states, layers) are logged once per name
// and animator and change nothing; reads answer the zero value.
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/animation/AnimatorController.h"

namespace engine {

// One layer's view of a state, as the animator last stepped it.
struct AnimatorStateInfo {
  std::string name;             // empty: no state (no controller, no such layer, not in transition)
  float normalizedTime = 0.0f;  // loops run, with fraction
  float length = 0.0f;          // seconds of one loop of the clip that plays (1 without a clip)
  float speed = 0.0f;           // the state's speed x its speed parameter
  bool loop = false;
  [[nodiscard]] bool IsName(std::string_view state) const noexcept { return !name.empty() && name == state; }
};

// A behaviour that takes the animation events of the animator on its own object.
class AnimationEventReceiver {
 public:
  virtual void OnAnimationEvent(const AnimationEvent& event) = 0;

 protected:
  ~AnimationEventReceiver() = default;
};

class Animator : public Behaviour {
 public:
  [[nodiscard]] const std::shared_ptr<RuntimeAnimatorController>& GetRuntimeAnimatorController() const noexcept { return controller_; }
  // Rebinds: parameters to their defaults, every layer to its default state at time 0 and its
  // default weight. Null stops the animator.
  void SetRuntimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> controller);

  [[nodiscard]] bool GetBool(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  [[nodiscard]] float GetFloat(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  [[nodiscard]] int GetInteger(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  // Set until a transition uses it or ResetTrigger.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);

  [[nodiscard]] float GetSpeed() const noexcept { return speed_; }
  void SetSpeed(float speed) noexcept { speed_ = speed; }

  [[nodiscard]] int LayerCount() const noexcept { return static_cast<int>(layers_.size()); }
  // -1 when no layer has that name.
  [[nodiscard]] int GetLayerIndex(std::string_view layer) const;
  [[nodiscard]] std::string GetLayerName(int layer) const;
  [[nodiscard]] float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);

  [[nodiscard]] AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  // The state a transition leads to while it runs; empty otherwise.
  [[nodiscard]] AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  [[nodiscard]] bool IsInTransition(int layer) const;

  // Switches at once to `state` of `layer` (-1: the first layer that has it) at the normalised
  // time given, ending any transition of that layer.
  void Play(std::string_view state, int layer = -1, float normalizedTime = 0.0f);

  // "controller": the name of an animator controller (AssetLookup); "speed".
  void ReadProperties(const PropertyMap& properties) override;

 protected:
  void Update() override;

 private:
  struct Parameter {
    float f = 0.0f;
    int i = 0;
    bool b = false;
  };
  struct Playing {
    int state = -1;
    float time = 0.0f;  // normalised
  };
  struct Layer {
    Playing current;
    Playing next;  // state -1: no transition
    float transitionElapsed = 0.0f;
    float transitionDuration = 0.0f;
    float weight = 1.0f;
  };
  struct Crossing {
    std::shared_ptr<AnimationClip> clip;  // keeps `event` alive
    const AnimationEvent* event;
  };

  [[nodiscard]] const AnimatorController* Base() const noexcept { return controller_ ? &controller_->BaseController() : nullptr; }
  // Index of a parameter of that name and type, else -1 (logged once).
  int ParameterIndex(std::string_view name, AnimatorControllerParameterType type) const;
  void Unknown(std::string_view what, std::string_view name) const;
  [[nodiscard]] const AnimatorState& StateOf(int layer, int state) const;
  [[nodiscard]] const std::shared_ptr<AnimationClip>& ClipOf(int layer, int state) const;
  [[nodiscard]] float StateSpeed(int layer, int state) const;
  [[nodiscard]] AnimatorStateInfo InfoOf(int layer, const Playing& playing) const;
  [[nodiscard]] bool Holds(const AnimatorController::CompiledCondition& condition) const;
  // The first transition that may start now, or null.
  [[nodiscard]] const AnimatorController::CompiledTransition* TransitionToTake(int layer) const;
  void Advance(int layer, Playing& playing, float dt, std::vector<Crossing>& crossings) const;
  void StepLayer(int layer, float dt, std::vector<Crossing>& crossings);
  void Deliver(const std::vector<Crossing>& crossings);

  std::shared_ptr<RuntimeAnimatorController> controller_;
  std::vector<Parameter> parameters_;
  std::vector<Layer> layers_;
  float speed_ = 1.0f;
  mutable std::set<std::string, std::less<>> reported_;  // unknown names already logged
};

}  // namespace engine
