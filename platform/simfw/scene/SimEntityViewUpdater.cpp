#include "platform/simfw/scene/SimEntityViewUpdater.h"

#include "platform/simfw/frame/SimTransform.h"
#include "platform/simfw/session/SimGame.h"

namespace simfw {

namespace {

engine::Vector3 ToEngine(const SimVector3& v) noexcept {
  return {v.x.ToFloat(), v.y.ToFloat(), v.z.ToFloat()};
}

engine::Quaternion ToEngine(const SimQuaternion& q) noexcept {
  return {q.x.ToFloat(), q.y.ToFloat(), q.z.ToFloat(), q.w.ToFloat()};
}

}  // namespace

SimEntityView* SimEntityViewUpdater::ViewOf(EntityHandle entity) const {
  const auto found = views_.find(Key(entity));
  return found == views_.end() ? nullptr : found->second.Get();
}

void SimEntityViewUpdater::Clear() {
  for (auto& [key, view] : views_) {
    if (SimEntityView* v = view.Get()) engine::Object::Destroy(v->GetGameObject());
  }
  views_.clear();
}

void SimEntityViewUpdater::OnGameStart(SimGame& /*game*/) { Clear(); }

void SimEntityViewUpdater::OnGameResync(SimGame& /*game*/) { Clear(); }

void SimEntityViewUpdater::OnEntityCreated(SimGame& game, EntityHandle entity) {
  if (!factory_) return;
  engine::GameObject* object = factory_(game.LatestFrame(), entity);
  if (object == nullptr) return;
  SimEntityView* view = object->GetComponent<SimEntityView>();
  if (view == nullptr) view = object->AddComponent<SimEntityView>();
  view->Bind(entity);
  views_[Key(entity)] = view;
}

void SimEntityViewUpdater::OnEntityDestroyed(SimGame& /*game*/, EntityHandle entity) {
  const auto found = views_.find(Key(entity));
  if (found == views_.end()) return;
  if (SimEntityView* view = found->second.Get()) engine::Object::Destroy(view->GetGameObject());
  views_.erase(found);
}

void SimEntityViewUpdater::OnSimulateFinished(SimGame& game, const Frame& latest) {
  const bool placed = latest.Registry().IndexOf<SimTransform>() >= 0;
  const Frame& verified = game.VerifiedFrame();
  for (auto& [key, ref] : views_) {
    SimEntityView* view = ref.Get();
    if (view == nullptr) continue;  // its object was destroyed by someone else
    if (placed) {
      if (const SimTransform* transform = latest.GetComponent<SimTransform>(view->Handle())) {
        view->GetTransform()->SetPosition(ToEngine(transform->position));
        view->GetTransform()->SetRotation(ToEngine(transform->rotation));
      }
    }
    if (!view->IsInstantiated() && verified.Exists(view->Handle())) view->Instantiate();
  }
}

}  // namespace simfw
