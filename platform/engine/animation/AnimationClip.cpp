/*
 * Checks and orders a clip's events on construction and converts clips to and from JSON. Decode
 * goes through ClipFromJson to the constructor, so loaded data meets the same checks as clips made
 * in code. The clip's name is not in the JSON; the caller supplies it.
 */
#include "platform/engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/engine/animation/AnimationJson.h"

namespace engine {

AnimationClip::AnimationClip(std::string name, float length, bool loop, std::vector<AnimationEvent> events)
    : Asset(std::move(name)), length_(length), loop_(loop), events_(std::move(events)) {
  // A length of 0 is allowed. The message uses GetName() because name has already been moved from.
  if (!std::isfinite(length_) || length_ < 0.0f)
    throw std::invalid_argument("animation clip \"" + GetName() + "\" has a bad length");
  for (const AnimationEvent& e : events_) {
    // Written as a negated range so that a NaN time, which fails both comparisons, is refused too.
    if (e.functionName.empty() || !(e.time >= 0.0f && e.time <= length_))
      throw std::invalid_argument("animation clip \"" + GetName() + "\" has an event without a function or outside the clip");
  }
  // Animator walks this list forwards or backwards to report events in playback order, so it
  // relies on the sorting.
  std::stable_sort(events_.begin(), events_.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
}

std::string AnimationClip::Encode() const { return animation_json::ClipToJson(*this).dump(); }

std::shared_ptr<AnimationClip> AnimationClip::Decode(std::string name, std::string_view data) {
  return animation_json::ClipFromJson(std::move(name), nlohmann::json::parse(data));
}

namespace animation_json {

nlohmann::json ClipToJson(const AnimationClip& clip) {
  nlohmann::json events = nlohmann::json::array();
  for (const AnimationEvent& e : clip.Events()) {
    events.push_back({{"time", e.time},
                      {"function", e.functionName},
                      {"string", e.stringParameter},
                      {"float", e.floatParameter},
                      {"int", e.intParameter}});
  }
  return {{"length", clip.Length()}, {"loop", clip.IsLooping()}, {"events", events}};
}

std::shared_ptr<AnimationClip> ClipFromJson(std::string name, const nlohmann::json& j) {
  std::vector<AnimationEvent> events;
  // "time" and "function" are required and throw when absent; the three parameters fall back to
  // empty or zero.
  for (const auto& e : j.at("events")) {
    events.push_back({e.at("time").get<float>(), e.at("function").get<std::string>(), e.value("string", std::string()),
                      e.value("float", 0.0f), e.value("int", 0)});
  }
  return std::make_shared<AnimationClip>(std::move(name), j.at("length").get<float>(), j.at("loop").get<bool>(),
                                         std::move(events));
}

}  // namespace animation_json
}  // namespace engine
