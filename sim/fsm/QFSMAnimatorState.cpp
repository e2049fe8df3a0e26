/*
 * Times the clip of the current state and moves its owner along the clip's root-motion keys.
 * Entering a state picks the clip and records the start time and transform; the later questions
 * measure elapsed time from there. Two cursors, one for events and one for motion keys, advance
 * independently and return to zero on the next entry.
 */
#include "sim/fsm/QFSMAnimatorState.h"

#include <mutex>
#include <set>
#include <utility>

#include <spdlog/spdlog.h>

#include "platform/simfw/frame/Frame.h"
#include "platform/simfw/frame/SimTransform.h"
#include "platform/simfw/physics/SimPhysics.h"
#include "sim/data/ClipData.h"

namespace Sim {

namespace {

enum class ClipFault { MissingClip, MissingEvent };

// Clip faults are data faults: one line per asset and kind is enough (states ask every tick).
void LogOnce(ClipFault fault, simfw::AssetId asset, std::string_view text) {
  static std::mutex mutex;
  static std::set<std::pair<int, std::uint64_t>> logged;
  const std::scoped_lock lock(mutex);
  // Only the first insertion of a fault and asset pair succeeds, so repeats stay silent for the
  // rest of the process, across all frames.
  if (logged.emplace(static_cast<int>(fault), asset.value).second) spdlog::error("{}", text);
}

const ClipData* CurrentClip(const simfw::Frame& frame, const QFSMAnimatorState& state) {
  const auto* clip = frame.FindAsset<ClipData>(state.clipData.Id());
  if (clip == nullptr) {
    const simfw::AssetId package = state.qAnimationClipManager.clipDataPackage.Id();
    // With no clip to name, the fault is keyed by package: a second state lacking its clip in the
    // same package logs nothing more.
    LogOnce(ClipFault::MissingClip, package,
            fmt::format("clip package {} has no clip for a state that asks about its clip", package.value));
  }
  return clip;
}

const AnimationEventData* EventOf(const simfw::Frame& frame, const QFSMAnimatorState& state, std::int32_t index) {
  const ClipData* clip = CurrentClip(frame, state);
  if (clip == nullptr) return nullptr;
  if (index < 0 || static_cast<std::size_t>(index) >= clip->AnimationEventDataList.size()) {
    LogOnce(ClipFault::MissingEvent, clip->id,
            fmt::format("clip {} has no event {}", clip->ClipName, index));
    return nullptr;
  }
  return &clip->AnimationEventDataList[static_cast<std::size_t>(index)];
}

}  // namespace

void QFSMAnimatorState::OnChangeState(simfw::Frame& frame, const simfw::SimTransform& transform,
                                      QFSMAnimatorEnum status) noexcept {
  eventIndex = 0;
  transformIndex = 0;
  animationTransformDisable = SimBool{};
  startTime = frame.ElapsedTime();
  animationTransform.position = transform.position;
  animationTransform.rotation = transform.rotation;
  animationStartQuaternion = transform.rotation;
  const ClipData* clip = qAnimationClipManager.GetClipData(frame, status);
  // A state without a clip stores an empty reference, so the previous state's clip cannot carry on
  // under the new start time.
  clipData = clip == nullptr ? AssetRefClipData{} : AssetRefClipData{clip->id};
}

bool QFSMAnimatorState::OnAnimationEndEvent(const simfw::Frame& frame) const noexcept {
  const ClipData* clip = CurrentClip(frame, *this);
  // A zero speed (only possible for data built in code) ends the clip at once rather than never.
  if (clip == nullptr || clip->Speed == SimFixed::kZero) return true;
  // A clip of length 3 at speed 2 ends after 1.5 seconds.
  return frame.ElapsedTime() - startTime >= clip->TotalLength / clip->Speed;
}

bool QFSMAnimatorState::OnAnimationTimeTriggerEvent(const simfw::Frame& frame, std::int32_t index) noexcept {
  const AnimationEventData* event = EventOf(frame, *this, index);
  // Events must be asked for in turn: after event 0 fires the cursor is 1, so event 0 answers
  // false from then on, and event 2 waits until event 1 has fired.
  if (event == nullptr || eventIndex != index || frame.ElapsedTime() - startTime < event->TriggerTime) return false;
  eventIndex = index + 1;
  return true;
}

bool QFSMAnimatorState::OnAnimationTimeIntervalEvent(const simfw::Frame& frame, std::int32_t index) const noexcept {
  const AnimationEventData* event = EventOf(frame, *this, index);
  if (event == nullptr) return false;
  const SimFixed elapsed = frame.ElapsedTime() - startTime;
  return event->StartTime <= elapsed && elapsed <= event->EndTime;
}

bool QFSMAnimatorState::OnAnimationTransformEvent(simfw::Frame& frame, simfw::LayerMask checkLayer,
                                                  simfw::SimTransform& transform) noexcept {
  if (animationTransformDisable) return false;
  const ClipData* clip = CurrentClip(frame, *this);
  if (clip == nullptr) return true;
  const auto& keys = clip->AnimationTransformDataList;
  if (transformIndex < 0 || static_cast<std::size_t>(transformIndex) >= keys.size()) return true;
  // Keys are steps relative to the rotation at entry, so turning during the state does not bend
  // the path.
  const SimVector3 delta = animationStartQuaternion * keys[static_cast<std::size_t>(transformIndex)].Position;
  // With three keys, the steps of keys 0 and 1 are tested and key 2 is not; a clip with a single
  // key is never tested.
  if (static_cast<std::size_t>(transformIndex) + 1 < keys.size()) {
    const SimVector3 to = animationTransform.position + delta.Normalized() * delta.Magnitude();
    if (simfw::SimPhysics::LineCast(frame, animationTransform.position, to, checkLayer, true)) {
      // Returns before the cursor moves, so the blocked step is not applied; the flag holds until
      // the next entry or Init.
      animationTransformDisable = SimBool::From(true);
      return false;
    }
  }
  animationTransform.position = animationTransform.position + delta;
  transformIndex += 1;
  // The position comes from the accumulated path, so any other move made to the transform since
  // the last key is overwritten. Once the keys run out, the transform is left alone.
  transform.position = animationTransform.position;
  return true;
}

}  // namespace Sim
