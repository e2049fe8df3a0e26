/*
 * CreateBehaviour indexes the authored child tracks by name. The first frame step maps the
 * timeline's output names to their tracks and saves the parent and local pose of the children it
 * can resolve; a later step, once the clip has played, attaches the children to their parents.
 * Pause and graph stop go through Recovery, which undoes this from the saved values. The order
 * matters: what was not saved cannot be restored.
 */
#include "presentation/timeline/TransformTrack.h"

#include <spdlog/spdlog.h>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/physics/CharacterController.h"

namespace Presentation {
namespace {

// A child on the track of this name has its character controller off from Attach until Recovery.
constexpr std::string_view kCharacterTrack = "Human";

void SetCharacterControllerEnabled(engine::Transform& child, bool enabled) {
  if (auto* controller = child.GetGameObject()->GetComponent<engine::CharacterController>())
    controller->SetEnabled(enabled);
}

}  // namespace

std::unique_ptr<timeline::PlayableBehaviour> TransformTrackAsset::CreateBehaviour(
    const timeline::GraphContext& context) const {
  auto behaviour = std::make_unique<TransformTrackBehivour>();
  behaviour->timelineDirector = context.director;
  behaviour->transformEditor = transformEditor;
  for (const TransformEditor& editor : transformEditor) {
    for (const TrackBindType& child : editor.transformChildAttr) {
      // try_emplace keeps the first entry: if a track is a child in two editors, with offsets
      // (0,0,1) and (0,0,5), Attach uses (0,0,1) for both.
      behaviour->childTransformTrackAttrDict.try_emplace(child.trackName, child.bindType);
      behaviour->childTransformTrackOffectsDict.try_emplace(child.trackName, child.offects);
    }
  }
  return behaviour;
}

// The bound object must be of the stated type: a GameObject bound where the type says Animator
// gives null, as does a null object. Callers skip a null result.
engine::Transform* TransformTrackBehivour::CastToTransform(engine::Object* obj, Type type) {
  switch (type) {
    case Type::Animator:
      if (auto* animator = dynamic_cast<engine::Animator*>(obj)) return animator->GetTransform();
      return nullptr;
    case Type::Camera:
      if (auto* camera = dynamic_cast<engine::Camera*>(obj)) return camera->GetTransform();
      return nullptr;
    case Type::GameObject:
      if (auto* go = dynamic_cast<engine::GameObject*>(obj)) return go->GetTransform();
      return nullptr;
    case Type::Transform:
      return dynamic_cast<engine::Transform*>(obj);
  }
  return nullptr;
}

bool TransformTrackBehivour::HasOutput(std::string_view trackName) const {
  return bindingDict.find(trackName) != bindingDict.end();
}

// Reads the director's binding at the time of the call, so a track rebound meanwhile yields its
// new object.
engine::Object* TransformTrackBehivour::Bound(std::string_view trackName) const {
  const timeline::TimelineDirector* director = timelineDirector.Get();
  const auto found = bindingDict.find(trackName);
  return director && found != bindingDict.end() ? director->GetGenericBinding(found->second) : nullptr;
}

void TransformTrackBehivour::OnGraphStart() {
  execute = false;
  remove = false;
}

void TransformTrackBehivour::OnBehaviourPlay() {
  execute = true;
  remove = false;
}

void TransformTrackBehivour::OnBehaviourPause() {
  execute = false;
  // Tells OnGraphStop that the restore has been done, so it is not repeated over changes made
  // since the pause.
  remove = true;
  Recovery();
}

void TransformTrackBehivour::OnGraphStop() {
  execute = false;
  if (!remove) Recovery();
}

void TransformTrackBehivour::ProcessFrame(const timeline::FrameData& /*frame*/, engine::Object* /*binding*/) {
  // The step that saves does not attach; execute stays set, so the attaching waits for the next
  // step.
  if (!firstFrame) {
    if (execute) Attach();
    return;
  }
  firstFrame = false;
  const timeline::TimelineDirector* director = timelineDirector.Get();
  if (director == nullptr || !director->PlayableAsset()) return;
  // Of outputs sharing a name, the first is kept.
  for (const timeline::PlayableBinding& output : director->PlayableAsset()->Outputs())
    bindingDict.try_emplace(std::string(output.streamName), output.sourceObject);
  for (const auto& [name, track] : bindingDict) {
    const auto kind = childTransformTrackAttrDict.find(name);
    if (kind == childTransformTrackAttrDict.end()) continue;
    engine::Transform* child = CastToTransform(director->GetGenericBinding(track), kind->second);
    if (child == nullptr) continue;
    // A child without a parent gets an entry too, a null one, which Recovery tells apart from no
    // entry.
    lastFatherTranDict[name] = child->Parent();
    lastLocalPositionDict[name] = {child->LocalPosition(), child->LocalRotation()};
  }
}

void TransformTrackBehivour::Attach() {
  // Cleared first, so attaching happens once per play.
  execute = false;
  for (const TransformTrackAsset::TransformEditor& editor : transformEditor) {
    const auto& parentAttr = editor.transformParentAttr;
    if (!HasOutput(parentAttr.trackName)) continue;
    engine::Transform* parent = CastToTransform(Bound(parentAttr.trackName), parentAttr.bindType);
    if (parent == nullptr) continue;
    const auto& targetAttr = editor.parentTargetAttr;
    if (targetAttr.type == TransformTrackAsset::TargetType::Other && HasOutput(targetAttr.transformAttr.trackName)) {
      if (const engine::Transform* target =
              CastToTransform(Bound(targetAttr.transformAttr.trackName), targetAttr.transformAttr.bindType)) {
        // The parent is moved before the children, whose poses are worked out from it.
        parent->SetPosition(target->Position());
        parent->SetRotation(target->Rotation());
      }
    }
    for (const auto& childAttr : editor.transformChildAttr) {
      const auto kind = childTransformTrackAttrDict.find(childAttr.trackName);
      if (!HasOutput(childAttr.trackName) || kind == childTransformTrackAttrDict.end()) continue;
      engine::Transform* child = CastToTransform(Bound(childAttr.trackName), kind->second);
      if (child == nullptr) continue;
      if (childAttr.trackName == kCharacterTrack) SetCharacterControllerEnabled(*child, false);
      const TransformTrackAsset::Offects& o = childTransformTrackOffectsDict.at(childAttr.trackName);
      const engine::Quaternion q = parent->Rotation();
      // The offset is added along world axes: a parent at (10,0,0) and an offset of (0,0,2) give
      // (10,0,2) however the parent is turned.
      child->SetPosition(parent->Position() + o.position);
      child->SetRotation(engine::Quaternion::Euler(q.x + o.rotation.x, q.y + o.rotation.y, q.z + o.rotation.z));
      child->SetParent(parent, true);
    }
  }
}

void TransformTrackBehivour::Recovery() {
  const timeline::TimelineDirector* director = timelineDirector.Get();
  if (director == nullptr || bindingDict.empty()) return;
  for (const auto& [name, track] : bindingDict) {
    const auto kind = childTransformTrackAttrDict.find(name);
    if (kind == childTransformTrackAttrDict.end()) continue;
    engine::Transform* child = CastToTransform(director->GetGenericBinding(track), kind->second);
    const auto father = lastFatherTranDict.find(name);
    const auto pose = lastLocalPositionDict.find(name);
    // This also covers a child that was unbound on the first step: nothing was saved for it, so it
    // is left where it is.
    if (child == nullptr || father == lastFatherTranDict.end() || pose == lastLocalPositionDict.end()) {
      spdlog::warn("{} is null", name);
      continue;
    }
    // The parent comes first, since the saved position and rotation are relative to it.
    child->SetParent(father->second.Get(), true);
    child->SetLocalPosition(pose->second.localPosition);
    child->SetLocalRotation(pose->second.localRotation);
    if (name == kCharacterTrack) SetCharacterControllerEnabled(*child, true);
  }
}

}  // namespace Presentation
