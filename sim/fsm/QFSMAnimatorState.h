#pragma once
// The running clip of a role or of the ball: when the current state began (frame ElapsedTime,
// seconds), the next event and root-motion key, and the transform at entry. Members in serialised
// order.
#include <cstdint>
#include <string_view>
#include <tuple>

#include "platform/simfw/frame/Frame.h"
#include "platform/simfw/physics/PhysicsSettings.h"
#include "sim/data/QAnimationClipManager.h"
#include "sim/record/QFSMAnimatorEnum.h"
#include "sim/record/Record.h"

namespace simfw {
struct SimTransform;
}  // namespace simfw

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

  // The entity's component; nullptr when it has none.
  [[nodiscard]] static QFSMAnimatorState* GetInstance(simfw::Frame& frame, EntityHandle entity) noexcept;

  // Starts the clip named like `status` at this tick: indices and wall flag reset, the clock started
  // at the frame's ElapsedTime, `transform` kept as the root-motion origin.
  void OnChangeState(simfw::Frame& frame, const simfw::SimTransform& transform, QFSMAnimatorEnum status) noexcept;

  // Clip questions; elapsed = ElapsedTime - startTime. Without a clip, or for an event index the
  // clip does not have, they answer "ended" (true) and "not triggered / outside" (false), and the
  // fault is logged once per asset.
  // True once elapsed >= TotalLength / Speed, and on every later tick of the state.
  [[nodiscard]] bool OnAnimationEndEvent(const simfw::Frame& frame) const noexcept;
  // True exactly once per entry: the first call with elapsed >= the event's TriggerTime while
  // eventIndex == index (events fire in index order).
  bool OnAnimationTimeTriggerEvent(const simfw::Frame& frame, std::int32_t index) noexcept;
  // True while StartTime <= elapsed <= EndTime.
  [[nodiscard]] bool OnAnimationTimeIntervalEvent(const simfw::Frame& frame, std::int32_t index) const noexcept;
  // Applies one root-motion key per call to `transform`'s position. False once a wall on the
  // `checkLayer` layers stopped the motion (for the rest of the state); true when a key was applied
  // or all keys are done. The last key is applied without a wall test.
  bool OnAnimationTransformEvent(simfw::Frame& frame, simfw::LayerMask checkLayer,
                                 simfw::SimTransform& transform) noexcept;
};

inline QFSMAnimatorState* QFSMAnimatorState::GetInstance(simfw::Frame& frame, EntityHandle entity) noexcept {
  return frame.GetComponent<QFSMAnimatorState>(entity);
}

}  // namespace Sim
