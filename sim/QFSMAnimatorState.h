#pragma once
// The running clip of a role or of the ball: when the current state began (frame ElapsedTime,
// seconds), the next event and root-motion key, and the transform at entry. Members in serialised
// order.
#include <cstdint>
#include <string_view>
#include <tuple>

#include "sim/QAnimationClipManager.h"
#include "sim/Record.h"

namespace Sim {

// Position and rotation of an entity at a state's entry.
struct AnimationTransform {
  SimVector3 position;
  SimQuaternion rotation;

  static constexpr auto Fields() {
    return std::make_tuple(F("position", &AnimationTransform::position),
                           F("rotation", &AnimationTransform::rotation));
  }
};

struct QFSMAnimatorState {
  static constexpr std::string_view kPrototypeName = "QFSMAnimatorState_Prototype";

  std::int32_t eventIndex = 0;
  std::int32_t transformIndex = 0;
  SimBool animationTransformDisable;
  std::int32_t pad = 0;  // always zero
  AssetRefClipData clipData;
  SimFixed startTime;
  QAnimationClipManager qAnimationClipManager;
  SimQuaternion animationStartQuaternion;
  AnimationTransform animationTransform;

  static constexpr auto Fields() {
    return std::make_tuple(F("eventIndex", &QFSMAnimatorState::eventIndex),
                           F("transformIndex", &QFSMAnimatorState::transformIndex),
                           F("animationTransformDisable", &QFSMAnimatorState::animationTransformDisable),
                           F("clipData", &QFSMAnimatorState::clipData),
                           F("startTime", &QFSMAnimatorState::startTime),
                           F("qAnimationClipManager", &QFSMAnimatorState::qAnimationClipManager),
                           F("animationStartQuaternion", &QFSMAnimatorState::animationStartQuaternion),
                           F("animationTransform", &QFSMAnimatorState::animationTransform));
  }

  // Resets the clip indices and the wall flag and takes a copy of the entity's package reference.
  void Init(const QAnimationClipManager& clips) noexcept {
    eventIndex = 0;
    transformIndex = 0;
    animationTransformDisable = SimBool{};
    qAnimationClipManager = clips;
  }
};

}  // namespace Sim
