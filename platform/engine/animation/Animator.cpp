/*
 * Plays a controller's state machine on a game object, layer by layer. Each Update advances the
 * playing states, takes at most one new transition per layer and collects the clip events passed
 * on the way, which Deliver then hands to the receivers on the object. Parameters are shared by
 * all layers and are what callers set to steer transitions. State times are counted in loops of
 * the clip, not seconds. A negative state index means no state, which is how a layer without a
 * running transition is marked.
 */
#include "platform/engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "platform/engine/AssetLookup.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace engine {
namespace {

using ParameterType = AnimatorControllerParameterType;
using Mode = AnimatorConditionMode;

// A clip may have length 0, and durations are divisors in Advance, so they are held at this
// minimum.
constexpr float kShortestClip = 1e-3f;

// Seconds of one loop of the state.
float DurationOf(const std::shared_ptr<AnimationClip>& clip) { return clip ? std::max(clip->Length(), kShortestClip) : 1.0f; }

}  // namespace

// Starts over: parameters return to their defaults, layers to their default states and weights,
// and names already warned about may be reported again. A null controller leaves the animator
// empty.
void Animator::SetRuntimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> controller) {
  controller_ = std::move(controller);
  parameters_.clear();
  layers_.clear();
  reported_.clear();
  const AnimatorController* base = Base();
  if (!base) return;
  // A trigger starts unset whatever its defaultBool says. The order matches the controller's list,
  // so its parameter indices work for parameters_ too.
  for (const AnimatorControllerParameter& p : base->Parameters())
    parameters_.push_back({p.defaultFloat, p.defaultInt, p.type == ParameterType::Bool && p.defaultBool});
  for (std::size_t l = 0; l < base->Layers().size(); ++l) {
    Layer& layer = layers_.emplace_back();
    layer.current.state = base->Compiled()[l].defaultState;
    layer.weight = base->Layers()[l].defaultWeight;
  }
}

void Animator::Unknown(std::string_view what, std::string_view name) const {
  std::string key = std::string(what) + "/" + std::string(name);
  // Each kind and name is logged once per assigned controller, so a script that asks every frame
  // does not flood the log.
  if (!reported_.insert(std::move(key)).second) return;
  const std::string& object = GetGameObject() ? GetGameObject()->GetName() : std::string();
  if (!controller_) {
    spdlog::warn("animator on \"{}\" has no controller (asked for {} \"{}\")", object, what, name);
  } else {
    spdlog::warn("animator controller \"{}\" on \"{}\" has no {} \"{}\"", controller_->GetName(), object, what, name);
  }
}

// A parameter of another type counts as missing: GetBool on a trigger warns and returns false.
int Animator::ParameterIndex(std::string_view name, ParameterType type) const {
  const AnimatorController* base = Base();
  const int index = base ? base->FindParameter(name) : -1;
  if (index < 0 || base->Parameters()[static_cast<std::size_t>(index)].type != type) {
    // Indexed by the enum value, so the entries must stay in the order of
    // AnimatorControllerParameterType.
    static constexpr const char* kKinds[] = {"float parameter", "int parameter", "bool parameter", "trigger"};
    Unknown(kKinds[static_cast<int>(type)], name);
    return -1;
  }
  return index;
}

bool Animator::GetBool(std::string_view name) const {
  const int i = ParameterIndex(name, ParameterType::Bool);
  return i >= 0 && parameters_[static_cast<std::size_t>(i)].b;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (const int i = ParameterIndex(name, ParameterType::Bool); i >= 0) parameters_[static_cast<std::size_t>(i)].b = value;
}

float Animator::GetFloat(std::string_view name) const {
  const int i = ParameterIndex(name, ParameterType::Float);
  return i >= 0 ? parameters_[static_cast<std::size_t>(i)].f : 0.0f;
}

void Animator::SetFloat(std::string_view name, float value) {
  if (const int i = ParameterIndex(name, ParameterType::Float); i >= 0) parameters_[static_cast<std::size_t>(i)].f = value;
}

int Animator::GetInteger(std::string_view name) const {
  const int i = ParameterIndex(name, ParameterType::Int);
  return i >= 0 ? parameters_[static_cast<std::size_t>(i)].i : 0;
}

void Animator::SetInteger(std::string_view name, int value) {
  if (const int i = ParameterIndex(name, ParameterType::Int); i >= 0) parameters_[static_cast<std::size_t>(i)].i = value;
}

// Triggers share the bool slot. One stays set until a transition that tests it is taken or
// ResetTrigger clears it.
void Animator::SetTrigger(std::string_view name) {
  if (const int i = ParameterIndex(name, ParameterType::Trigger); i >= 0) parameters_[static_cast<std::size_t>(i)].b = true;
}

void Animator::ResetTrigger(std::string_view name) {
  if (const int i = ParameterIndex(name, ParameterType::Trigger); i >= 0) parameters_[static_cast<std::size_t>(i)].b = false;
}

int Animator::GetLayerIndex(std::string_view layer) const {
  if (const AnimatorController* base = Base()) {
    const auto& layers = base->Layers();
    for (std::size_t l = 0; l < layers.size(); ++l)
      if (layers[l].name == layer) return static_cast<int>(l);
  }
  Unknown("layer", layer);
  return -1;
}

std::string Animator::GetLayerName(int layer) const {
  if (layer < 0 || layer >= LayerCount()) {
    Unknown("layer", std::to_string(layer));
    return {};
  }
  return Base()->Layers()[static_cast<std::size_t>(layer)].name;
}

float Animator::GetLayerWeight(int layer) const {
  if (layer < 0 || layer >= LayerCount()) {
    Unknown("layer", std::to_string(layer));
    return 0.0f;
  }
  return layers_[static_cast<std::size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
  if (layer < 0 || layer >= LayerCount()) {
    Unknown("layer", std::to_string(layer));
    return;
  }
  layers_[static_cast<std::size_t>(layer)].weight = weight;
}

const AnimatorState& Animator::StateOf(int layer, int state) const {
  return Base()->Layers()[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
}

// The clip is resolved through controller_, while the states come from Base(). The result can be
// null for a state without a clip, and callers check for that.
const std::shared_ptr<AnimationClip>& Animator::ClipOf(int layer, int state) const {
  return controller_->Resolve(StateOf(layer, state).motion);
}

// The multiplier is read on each call, so SetFloat changes the speed of a state already playing. A
// speed of 2 with a parameter of 0.5 gives 1; a negative product plays backwards.
float Animator::StateSpeed(int layer, int state) const {
  const int parameter = Base()->Compiled()[static_cast<std::size_t>(layer)].speedParameters[static_cast<std::size_t>(state)];
  const float multiplier = parameter >= 0 ? parameters_[static_cast<std::size_t>(parameter)].f : 1.0f;
  return StateOf(layer, state).speed * multiplier;
}

AnimatorStateInfo Animator::InfoOf(int layer, const Playing& playing) const {
  // Outside a transition the next state is negative, so asking for it gives a default info.
  if (playing.state < 0) return {};
  const std::shared_ptr<AnimationClip>& clip = ClipOf(layer, playing.state);
  return {StateOf(layer, playing.state).name, playing.time, DurationOf(clip), StateSpeed(layer, playing.state),
          clip && clip->IsLooping()};
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (layer < 0 || layer >= LayerCount()) {
    Unknown("layer", std::to_string(layer));
    return {};
  }
  return InfoOf(layer, layers_[static_cast<std::size_t>(layer)].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  if (layer < 0 || layer >= LayerCount()) {
    Unknown("layer", std::to_string(layer));
    return {};
  }
  return InfoOf(layer, layers_[static_cast<std::size_t>(layer)].next);
}

// An index out of range is simply false here, without the warning the other layer queries give.
bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && layer < LayerCount() && layers_[static_cast<std::size_t>(layer)].next.state >= 0;
}

// Jumps at once, dropping any transition in progress. A negative layer means the first layer that
// has the state; normalizedTime is in loops, so 0.5 starts halfway through the clip.
void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  const AnimatorController* base = Base();
  int found = -1;
  if (base && layer < 0) {
    for (int l = 0; l < LayerCount() && found < 0; ++l) {
      found = base->FindState(l, state);
      // Keeps the layer of the match, since the loop ends as soon as found is set.
      layer = l;
    }
  } else if (base && layer < LayerCount()) {
    found = base->FindState(layer, state);
  }
  if (found < 0) {
    Unknown("state", state);
    return;
  }
  Layer& l = layers_[static_cast<std::size_t>(layer)];
  l.current = {found, normalizedTime};
  l.next = {};
}

void Animator::ReadProperties(const PropertyMap& properties) {
  if (const std::string name = properties.GetString("controller"); !name.empty()) {
    auto controller = AssetLookup::Find<RuntimeAnimatorController>(name);
    // The failed lookup is still passed on, so a wrong name leaves the animator without a
    // controller. An empty name keeps the present one.
    if (!controller) spdlog::error("animator on \"{}\": no animator controller \"{}\"", GetGameObject()->GetName(), name);
    SetRuntimeAnimatorController(std::move(controller));
  }
  speed_ = properties.GetFloat("speed", speed_);
}

bool Animator::Holds(const AnimatorController::CompiledCondition& c) const {
  const Parameter& p = parameters_[static_cast<std::size_t>(c.parameter)];
  const bool isFloat = Base()->Parameters()[static_cast<std::size_t>(c.parameter)].type == ParameterType::Float;
  // Integers are compared as floats, which is exact up to 16777216 in magnitude.
  const float value = isFloat ? p.f : static_cast<float>(p.i);
  switch (c.mode) {
    case Mode::If:
      return p.b;
    case Mode::IfNot:
      return !p.b;
    case Mode::Greater:
      // Greater and Less are strict: a value equal to the threshold satisfies neither.
      return value > c.threshold;
    case Mode::Less:
      return value < c.threshold;
    case Mode::Equals:
      return value == c.threshold;
    case Mode::NotEqual:
      return value != c.threshold;
  }
  return false;
}

// The first ready transition in list order wins, with any-state ones tried before those of the
// current state.
const AnimatorController::CompiledTransition* Animator::TransitionToTake(int layer) const {
  const AnimatorController::CompiledLayer& compiled = Base()->Compiled()[static_cast<std::size_t>(layer)];
  const Playing& current = layers_[static_cast<std::size_t>(layer)].current;
  const auto ready = [&](const AnimatorController::CompiledTransition& t) {
    // The time keeps growing across loops, so an exit time of 0.75 is still met at 1.2. With no
    // conditions all_of is true, and the exit time alone decides.
    if (t.exitTime && current.time < *t.exitTime) return false;
    return std::all_of(t.conditions.begin(), t.conditions.end(), [&](const auto& c) { return Holds(c); });
  };
  // Skipping the current state as destination keeps a condition that stays true from restarting
  // that state every frame.
  for (const auto& t : compiled.anyStateTransitions)
    if (t.destination != current.state && ready(t)) return &t;
  for (const auto& t : compiled.stateTransitions[static_cast<std::size_t>(current.state)])
    if (ready(t)) return &t;
  return nullptr;
}

void Animator::Advance(int layer, Playing& playing, float dt, std::vector<Crossing>& crossings) const {
  const std::shared_ptr<AnimationClip>& clip = ClipOf(layer, playing.state);
  const float t0 = playing.time;
  // Converts seconds to loops: dt = 0.5 at speed 2 on a 4 second clip adds 0.25. A state without a
  // clip lasts one second.
  const float t1 = t0 + dt * StateSpeed(layer, playing.state) / DurationOf(clip);
  playing.time = t1;
  if (!clip || clip->Events().empty() || t1 == t0) return;
  // An event at e crosses at k + e / length for loop k (k = 0 only without looping); forward
  // playback takes crossings in [t0, t1), backward ones in (t1, t0].
  const auto& events = clip->Events();
  const float length = DurationOf(clip);
  const bool forward = t1 > t0;
  const float lo = std::min(t0, t1), hi = std::max(t0, t1);
  // Starts one loop early because an event at the very end of loop k crosses at k + 1. With lo =
  // 1.0, the end event of loop 0 crosses at exactly 1.0 and would otherwise be missed.
  const long first = clip->IsLooping() ? static_cast<long>(std::floor(lo)) - 1 : 0;
  const long last = clip->IsLooping() ? static_cast<long>(std::floor(hi)) : 0;
  // The end left open here is the closed start of the next step, so an event on the boundary fires
  // once. Going from 0.2 to 0.5, an event at 0.5 waits for the following step.
  const auto crossed = [&](float at) { return forward ? (at >= lo && at < hi) : (at > lo && at <= hi); };
  for (long n = 0; n <= last - first; ++n) {
    // Backward playback takes both the loops and the events in reverse, so crossings come out in
    // the order they are passed.
    const long k = forward ? first + n : last - n;
    for (std::size_t i = 0; i < events.size(); ++i) {
      const AnimationEvent& e = events[forward ? i : events.size() - 1 - i];
      // The pointer refers into the clip's own event list, so it is valid only while that clip
      // exists.
      if (crossed(static_cast<float>(k) + e.time / length)) crossings.push_back({clip, &e});
    }
  }
}

// During a transition both states advance and both can raise events.
void Animator::StepLayer(int layer, float dt, std::vector<Crossing>& crossings) {
  Layer& l = layers_[static_cast<std::size_t>(layer)];
  Advance(layer, l.current, dt, crossings);
  if (l.next.state >= 0) {
    Advance(layer, l.next, dt, crossings);
    // Backward playback adds nothing, so a transition never loses progress. With a duration of
    // 0.25 and steps of 0.1 it ends on the third step, at 0.3.
    l.transitionElapsed += std::max(dt, 0.0f);
    // Nothing can interrupt a running transition. Once it ends, control falls through and a
    // follow-up may start in the same step.
    if (l.transitionElapsed < l.transitionDuration) return;
    l.current = l.next;
    l.next = {};
  }
  const AnimatorController::CompiledTransition* t = TransitionToTake(layer);
  if (!t) return;
  // Clears only the triggers this transition tests. Layers step in index order, so a later layer
  // no longer sees a trigger used here.
  for (const auto& c : t->conditions)
    if (Base()->Parameters()[static_cast<std::size_t>(c.parameter)].type == ParameterType::Trigger)
      parameters_[static_cast<std::size_t>(c.parameter)].b = false;
  if (t->duration <= 0.0f) {
    // The new state is not advanced in this step, so its events at time 0 fire on the next one.
    l.current = {t->destination, 0.0f};
  } else {
    l.next = {t->destination, 0.0f};
    l.transitionElapsed = 0.0f;
    l.transitionDuration = t->duration;
  }
}

void Animator::Deliver(const std::vector<Crossing>& crossings) {
  GameObject* go = GetGameObject();
  // Collected before any handler runs, because a handler may add or remove components while events
  // are being delivered.
  std::vector<Ref<Behaviour>> receivers;
  for (const auto& component : go->Components()) {
    auto* b = dynamic_cast<Behaviour*>(component.get());
    if (b && dynamic_cast<AnimationEventReceiver*>(b)) receivers.emplace_back(b);
  }
  Engine& engine = Engine::Current();
  for (const Crossing& crossing : crossings) {
    bool received = false;
    for (const Ref<Behaviour>& ref : receivers) {
      Behaviour* b = ref.Get();
      // Checked again for every event, since an earlier handler may have destroyed or disabled
      // this receiver. A disabled one does not count as having received it.
      if (!b || !b->IsActiveAndEnabled()) continue;
      received = true;
      engine.RunHook(*b, "OnAnimationEvent", [b, &crossing] { dynamic_cast<AnimationEventReceiver*>(b)->OnAnimationEvent(*crossing.event); });
    }
    if (!received) {
      spdlog::warn("animation event \"{}\" of clip \"{}\" on \"{}\" has no receiver", crossing.event->functionName,
                   crossing.clip->GetName(), go->GetName());
    }
  }
}

void Animator::Update() {
  if (!controller_) return;
  const float dt = Time::DeltaTime() * speed_;
  std::vector<Crossing> crossings;
  // All layers are stepped before delivery, so a handler that calls Play or swaps the controller
  // cannot disturb this loop.
  for (int l = 0; l < LayerCount(); ++l) StepLayer(l, dt, crossings);
  if (!crossings.empty()) Deliver(crossings);
}

}  // namespace engine
