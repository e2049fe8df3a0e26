/*
 * Turns a controller definition written with names into tables of indices, and converts it to and
 * from JSON. Decode builds a Definition from the text and hands it to the constructor, which does
 * the checks that span several entries. The constructor works in order: parameters, then the
 * states and clips of every layer, then transitions, because each step looks names up in the
 * tables filled before it. Encode writes from the stored definition and the clip list, not from
 * the compiled tables, since the JSON refers to things by name.
 */
#include "platform/engine/animation/AnimatorController.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "platform/engine/animation/AnimationJson.h"

namespace engine {
namespace {

using nlohmann::json;
using ParameterType = AnimatorControllerParameterType;
using Mode = AnimatorConditionMode;

// Both tables are indexed by enumerator value, when writing and when reading, so their order must
// follow the enum declarations.
constexpr std::array<std::string_view, 4> kTypeNames = {"float", "int", "bool", "trigger"};
constexpr std::array<std::string_view, 6> kModeNames = {"if", "ifnot", "greater", "less", "equals", "notequal"};

// The position of the match becomes the enumerator: "bool" stands at 2 in kTypeNames and gives
// ParameterType::Bool. The match is exact, including case, and an unknown name throws.
template <class Enum, std::size_t N>
Enum EnumFromName(const std::array<std::string_view, N>& names, const std::string& name, const char* what) {
  const auto it = std::find(names.begin(), names.end(), name);
  if (it == names.end()) throw std::invalid_argument(std::string("unknown ") + what + " \"" + name + "\"");
  return static_cast<Enum>(it - names.begin());
}

// Equality is kept to ints, so a float parameter with Equals or NotEqual is refused; a trigger is
// tested like a bool.
bool ModeFits(Mode mode, ParameterType type) {
  switch (mode) {
    case Mode::If:
    case Mode::IfNot:
      return type == ParameterType::Bool || type == ParameterType::Trigger;
    case Mode::Greater:
    case Mode::Less:
      return type == ParameterType::Float || type == ParameterType::Int;
    case Mode::Equals:
    case Mode::NotEqual:
      return type == ParameterType::Int;
  }
  // Reached only when mode holds a value outside the enumerators; such a mode fits no parameter.
  return false;
}

// Does not return, so code after a failed lookup check can use the index as valid.
[[noreturn]] void Refuse(const std::string& controller, const std::string& why) {
  throw std::invalid_argument("animator controller \"" + controller + "\": " + why);
}

json TransitionToJson(const AnimatorStateTransition& t) {
  json conditions = json::array();
  for (const AnimatorCondition& c : t.conditions)
    conditions.push_back({{"mode", kModeNames[static_cast<std::size_t>(c.mode)]}, {"parameter", c.parameter}, {"threshold", c.threshold}});
  json j = {{"to", t.destination}, {"conditions", conditions}, {"duration", t.duration}};
  // The key is left out when no exit time is set, because an exit time of 0 is still an exit time
  // and must stay distinct from none.
  if (t.exitTime) j["exitTime"] = *t.exitTime;
  return j;
}

// "to" and "conditions" are required and throw when absent; a missing threshold or duration reads
// as 0. Whether the destination and parameters exist is left to the constructor.
AnimatorStateTransition TransitionFromJson(const json& j) {
  AnimatorStateTransition t;
  t.destination = j.at("to").get<std::string>();
  for (const json& c : j.at("conditions")) {
    t.conditions.push_back({EnumFromName<Mode>(kModeNames, c.at("mode").get<std::string>(), "condition mode"),
                            c.at("parameter").get<std::string>(), c.value("threshold", 0.0f)});
  }
  if (j.contains("exitTime")) t.exitTime = j.at("exitTime").get<float>();
  t.duration = j.value("duration", 0.0f);
  return t;
}

// List order is kept, since an animator takes the first transition that may start.
std::vector<AnimatorStateTransition> TransitionsFromJson(const json& j) {
  std::vector<AnimatorStateTransition> transitions;
  for (const json& t : j) transitions.push_back(TransitionFromJson(t));
  return transitions;
}

json TransitionsToJson(const std::vector<AnimatorStateTransition>& transitions) {
  json out = json::array();
  for (const auto& t : transitions) out.push_back(TransitionToJson(t));
  return out;
}

}  // namespace

// A throw from any of these checks abandons the object, so nobody gets a controller with
// unresolved names.
AnimatorController::AnimatorController(std::string name, Definition definition)
    : RuntimeAnimatorController(std::move(name)), definition_(std::move(definition)) {
  const std::string& self = GetName();
  for (std::size_t i = 0; i < definition_.parameters.size(); ++i) {
    const std::string& p = definition_.parameters[i].name;
    // emplace reports false when the name is already a key, which catches duplicates in the same
    // step that fills the index.
    if (p.empty() || !parameterIndex_.emplace(p, static_cast<int>(i)).second) Refuse(self, "parameter \"" + p + "\" is unnamed or given twice");
  }
  if (definition_.layers.empty()) Refuse(self, "no layer");
  // Resolves one transition within its own layer. With parameters "Speed" and "Jump", a condition
  // on "Jump" is stored with index 1. It needs parameterIndex_ and this layer's stateIndex_ to be
  // complete.
  const auto compile = [&](const AnimatorStateTransition& t, int layer) {
    CompiledTransition c{FindState(layer, t.destination), {}, t.exitTime, t.duration};
    if (c.destination < 0) Refuse(self, "a transition leads to the unknown state \"" + t.destination + "\"");
    // isfinite is needed beside the sign test because NaN compares false with everything and would
    // pass it. Exit times above 1 are allowed: 2.5 waits until halfway through the third loop.
    if (!std::isfinite(t.duration) || t.duration < 0.0f || (t.exitTime && !(std::isfinite(*t.exitTime) && *t.exitTime >= 0.0f)))
      Refuse(self, "a transition to \"" + t.destination + "\" has a bad duration or exit time");
    for (const AnimatorCondition& condition : t.conditions) {
      const int p = FindParameter(condition.parameter);
      // The p < 0 test must come first, as it guards the subscript.
      if (p < 0 || !ModeFits(condition.mode, definition_.parameters[static_cast<std::size_t>(p)].type))
        Refuse(self, "a condition on \"" + condition.parameter + "\" names no parameter of a fitting type");
      c.conditions.push_back({condition.mode, p, condition.threshold});
    }
    return c;
  };
  // First pass: index all states before any transition is compiled, since a transition may lead to
  // a state listed later in its layer.
  for (std::size_t l = 0; l < definition_.layers.size(); ++l) {
    const AnimatorControllerLayer& layer = definition_.layers[l];
    auto& index = stateIndex_.emplace_back();
    if (layer.states.empty()) Refuse(self, "layer \"" + layer.name + "\" has no state");
    for (std::size_t s = 0; s < layer.states.size(); ++s) {
      const AnimatorState& state = layer.states[s];
      if (state.name.empty() || !index.emplace(state.name, static_cast<int>(s)).second)
        Refuse(self, "state \"" + state.name + "\" of layer \"" + layer.name + "\" is unnamed or given twice");
      if (!std::isfinite(state.speed)) Refuse(self, "state \"" + state.name + "\" has a bad speed");
      // Clips are told apart by pointer: several states may share one clip, which is listed once.
      // Two different clips with the same name are refused, because the JSON form and override
      // controllers address clips by name.
      if (state.motion && std::find(clips_.begin(), clips_.end(), state.motion) == clips_.end()) {
        for (const auto& clip : clips_)
          if (clip->GetName() == state.motion->GetName()) Refuse(self, "two clips are named \"" + clip->GetName() + "\"");
        clips_.push_back(state.motion);
      }
    }
  }
  // Second pass: every name can now be resolved, whatever the order of the definition.
  for (std::size_t l = 0; l < definition_.layers.size(); ++l) {
    const AnimatorControllerLayer& layer = definition_.layers[l];
    const int layerIndex = static_cast<int>(l);
    CompiledLayer& compiled = compiled_.emplace_back();
    // Falling back to state 0 is valid because the first pass refused layers without states.
    compiled.defaultState = layer.defaultState.empty() ? 0 : FindState(layerIndex, layer.defaultState);
    if (compiled.defaultState < 0) Refuse(self, "layer \"" + layer.name + "\" defaults to the unknown state \"" + layer.defaultState + "\"");
    for (const auto& t : layer.anyStateTransitions) compiled.anyStateTransitions.push_back(compile(t, layerIndex));
    for (const AnimatorState& state : layer.states) {
      // Each state gets an entry here and in speedParameters even when it has no transitions or no
      // speed parameter, so both lists share the index of layer.states.
      auto& transitions = compiled.stateTransitions.emplace_back();
      for (const auto& t : state.transitions) transitions.push_back(compile(t, layerIndex));
      int speed = -1;
      if (!state.speedParameter.empty()) {
        speed = FindParameter(state.speedParameter);
        if (speed < 0 || definition_.parameters[static_cast<std::size_t>(speed)].type != ParameterType::Float)
          Refuse(self, "state \"" + state.name + "\" takes its speed from \"" + state.speedParameter + "\", no float parameter");
      }
      compiled.speedParameters.push_back(speed);
    }
  }
}

// The map's std::less<> lets a string_view be looked up without building a string.
int AnimatorController::FindParameter(std::string_view name) const noexcept {
  const auto it = parameterIndex_.find(name);
  return it == parameterIndex_.end() ? -1 : it->second;
}

int AnimatorController::FindState(int layer, std::string_view state) const noexcept {
  // The sign is tested before the cast, which would turn -1 into a huge index.
  if (layer < 0 || static_cast<std::size_t>(layer) >= stateIndex_.size()) return -1;
  const auto& index = stateIndex_[static_cast<std::size_t>(layer)];
  const auto it = index.find(state);
  return it == index.end() ? -1 : it->second;
}

std::string AnimatorController::Encode() const {
  json parameters = json::array();
  for (const auto& p : definition_.parameters) {
    // All three defaults are written whatever the type, so the reader needs no case per type.
    parameters.push_back({{"name", p.name},
                          {"type", kTypeNames[static_cast<std::size_t>(p.type)]},
                          {"float", p.defaultFloat},
                          {"int", p.defaultInt},
                          {"bool", p.defaultBool}});
  }
  json clips = json::array();
  for (const auto& clip : clips_) {
    // Clip data is written once here and states refer to it by name, so a clip shared by several
    // states is not repeated. The name is added because Decode reads it beside the data.
    json c = animation_json::ClipToJson(*clip);
    c["name"] = clip->GetName();
    clips.push_back(std::move(c));
  }
  json layers = json::array();
  for (const auto& layer : definition_.layers) {
    json states = json::array();
    for (const auto& s : layer.states) {
      // An empty clip name stands for a state without a clip.
      states.push_back({{"name", s.name},
                        {"clip", s.motion ? s.motion->GetName() : std::string()},
                        {"speed", s.speed},
                        {"speedParameter", s.speedParameter},
                        {"transitions", TransitionsToJson(s.transitions)}});
    }
    layers.push_back({{"name", layer.name},
                      {"weight", layer.defaultWeight},
                      {"default", layer.defaultState},
                      {"states", states},
                      {"anyState", TransitionsToJson(layer.anyStateTransitions)}});
  }
  return json{{"parameters", parameters}, {"clips", clips}, {"layers", layers}}.dump();
}

std::shared_ptr<AnimatorController> AnimatorController::Decode(std::string name, std::string_view data) {
  const json j = json::parse(data);
  Definition definition;
  for (const json& p : j.at("parameters")) {
    definition.parameters.push_back({p.at("name").get<std::string>(),
                                     EnumFromName<ParameterType>(kTypeNames, p.at("type").get<std::string>(), "parameter type"),
                                     p.value("float", 0.0f), p.value("int", 0), p.value("bool", false)});
  }
  // States naming the same clip receive the same object from this map, which the constructor's
  // pointer comparison relies on. A clip that no state plays is parsed but does not reach the
  // controller.
  std::map<std::string, std::shared_ptr<AnimationClip>, std::less<>> clips;
  for (const json& c : j.at("clips")) {
    std::string clipName = c.at("name").get<std::string>();
    // Checked here because emplace would silently keep the first clip and drop the second.
    if (clips.contains(clipName)) Refuse(name, "two clips are named \"" + clipName + "\"");
    clips.emplace(clipName, animation_json::ClipFromJson(clipName, c));
  }
  for (const json& l : j.at("layers")) {
    AnimatorControllerLayer layer{l.at("name").get<std::string>(), l.value("weight", 1.0f), l.value("default", std::string()), {},
                                  TransitionsFromJson(l.at("anyState"))};
    for (const json& s : l.at("states")) {
      AnimatorState state{s.at("name").get<std::string>(), nullptr, s.value("speed", 1.0f),
                          s.value("speedParameter", std::string()), TransitionsFromJson(s.at("transitions"))};
      if (const std::string clip = s.value("clip", std::string()); !clip.empty()) {
        const auto it = clips.find(clip);
        if (it == clips.end()) Refuse(name, "state \"" + state.name + "\" plays the unknown clip \"" + clip + "\"");
        state.motion = it->second;
      }
      layer.states.push_back(std::move(state));
    }
    definition.layers.push_back(std::move(layer));
  }
  // name is moved only now, as the Refuse calls above still need it.
  return std::make_shared<AnimatorController>(std::move(name), std::move(definition));
}

}  // namespace engine
