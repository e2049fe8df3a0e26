/*
 * Rebinds tracks of the running director to objects found by name. The first frame step collects
 * the director's tracks by stream name and resolves the configured objects; Bind then pairs the
 * two whenever toBind is set. Objects are converted by CastTo to the component type a track
 * expects.
 */
#include "presentation/timeline/DynamicBindingTrack.h"

#include "platform/engine/Camera.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/rendering/Renderer.h"
#include "presentation/timeline/ObjectSearch.h"

namespace Presentation {
namespace {

// Adds the component when the object lacks it, so binding can change the object.
template <class T>
engine::Component* ComponentOf(engine::GameObject& obj) {
  if (T* found = obj.GetComponent<T>()) return found;
  return obj.AddComponent<T>();
}

}  // namespace

engine::Component* DynamicBindingTrackAsset::CastTo(engine::GameObject* obj, Type type) {
  if (obj == nullptr) return nullptr;
  switch (type) {
    case Type::Animator:
      return ComponentOf<engine::Animator>(*obj);
    case Type::Camera:
      return ComponentOf<engine::Camera>(*obj);
    case Type::MeshRenderer:
      return ComponentOf<engine::MeshRenderer>(*obj);
    case Type::Transform:
      return obj->GetTransform();
    // A game object is not a component; Bind passes it to the director directly instead of coming
    // here.
    case Type::GameObject:
      return nullptr;
  }
  return nullptr;
}

std::unique_ptr<timeline::PlayableBehaviour> DynamicBindingTrackAsset::CreateBehaviour(
    const timeline::GraphContext& context) const {
  auto behaviour = std::make_unique<DynamicBindingTrackBehaviour>();
  behaviour->bindConfList = bindConfList;
  behaviour->timelineDirector = context.director;
  return behaviour;
}

void DynamicBindingTrackBehaviour::OnGraphStart() {
  bindObjectList.reset();
  firstFrame = true;
  toBind = false;
}

void DynamicBindingTrackBehaviour::ProcessFrame(const timeline::FrameData& /*frame*/,
                                                engine::Object* binding) {
  if (firstFrame) {
    firstFrame = false;
    if (auto* bound = dynamic_cast<engine::Transform*>(binding)) bindTran = bound;
    // try_emplace keeps the entry already stored, so with two tracks of the same name the first
    // one is bound.
    if (const timeline::TimelineDirector* director = timelineDirector.Get();
        director && director->PlayableAsset())
      for (const timeline::PlayableBinding& output : director->PlayableAsset()->Outputs())
        bindingDict.try_emplace(std::string(output.streamName), output.sourceObject);
    bindObjectList.emplace();
    for (const auto& conf : bindConfList) {
      engine::GameObject* found = FindNamed(bindTran.Get(), conf.bindObjectName);
      if (found == nullptr) ReportMissing(conf.bindObjectName);
      // Misses are stored too, which keeps this list index for index with bindConfList, as Bind
      // requires.
      bindObjectList->emplace_back(found);
    }
  }
  // Comes after the lookup, so a request pending on the first step already finds its objects.
  if (toBind) Bind();
}

void DynamicBindingTrackBehaviour::Bind() {
  // Cleared up front, so each request is handled once even if Bind returns early.
  toBind = false;
  timeline::TimelineDirector* director = timelineDirector.Get();
  if (director == nullptr || !bindObjectList) return;
  for (std::size_t i = 0; i < bindConfList.size(); ++i) {
    const auto& conf = bindConfList[i];
    const auto track = bindingDict.find(conf.bindTrackName);
    // A name that matches no track is skipped without a report.
    if (track == bindingDict.end()) continue;
    engine::GameObject* object = (*bindObjectList)[i].Get();
    if (conf.bindObjectType == DynamicBindingTrackAsset::Type::GameObject) {
      // Here the object may be null, unlike in the branch below, where a missing object leaves the
      // track's current binding alone.
      director->SetGenericBinding(track->second, object);  // a missing object unbinds the track
    } else if (object != nullptr) {
      director->SetGenericBinding(track->second,
                                  DynamicBindingTrackAsset::CastTo(object, conf.bindObjectType));
    }
  }
}

}  // namespace Presentation
