/*
 * Keeps one view object per shown entity of the running game. Creation and destruction hooks make
 * and remove views as entities come and go. The hook after each step then corrects views whose
 * kind changed, moves them to the newest frame and tells those whose entity has become verified.
 * These paths share the map keyed by index and version, which a game start, a resync or the
 * component's destruction empties. Views are held by reference, so an object destroyed elsewhere
 * reads as null and is skipped.
 */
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
  return found == views_.end() ? nullptr : found->second.view.Get();
}

void SimEntityViewUpdater::Clear() {
  for (auto& [key, entry] : views_) {
    if (SimEntityView* v = entry.view.Get()) engine::Object::Destroy(v->GetGameObject());
  }
  views_.clear();
}

void SimEntityViewUpdater::OnGameStart(SimGame& /*game*/) { Clear(); }

void SimEntityViewUpdater::OnGameResync(SimGame& /*game*/) { Clear(); }

void SimEntityViewUpdater::Make(const Frame& latest, EntityHandle entity, int kind) {
  if (!factory_) return;
  engine::GameObject* object = factory_(latest, entity);
  if (object == nullptr) return;
  SimEntityView* view = object->GetComponent<SimEntityView>();
  if (view == nullptr) view = object->AddComponent<SimEntityView>();
  view->Bind(entity);
  views_[Key(entity)] = Entry{view, kind};
}

void SimEntityViewUpdater::Remove(EntityHandle entity) {
  const auto found = views_.find(Key(entity));
  if (found == views_.end()) return;
  if (SimEntityView* view = found->second.view.Get()) engine::Object::Destroy(view->GetGameObject());
  views_.erase(found);
}

void SimEntityViewUpdater::OnEntityCreated(SimGame& game, EntityHandle entity) {
  const Frame& latest = game.LatestFrame();
  // Without a kind function each entity counts as kind 1, so the factory alone decides whether it
  // is shown.
  const int kind = kind_ ? kind_(latest, entity) : 1;
  if (kind != 0) Make(latest, entity, kind);
}

void SimEntityViewUpdater::OnEntityDestroyed(SimGame& /*game*/, EntityHandle entity) { Remove(entity); }

void SimEntityViewUpdater::Reclassify(const Frame& latest) {
  // The views are kept in entity order, so one pass walks the entities and their views side by side.
  auto view = views_.begin();
  for (std::uint32_t index = 0; index < latest.EntityHighWater(); ++index) {
    const EntityHandle entity = latest.EntityAt(index);
    if (entity.IsNone()) continue;
    const std::uint64_t key = Key(entity);
    while (view != views_.end() && view->first < key) ++view;
    const bool viewed = view != views_.end() && view->first == key;
    const int kind = kind_(latest, entity);
    // An entity without an entry counts as kind 0, so one the factory declined is offered again on
    // the next step while its kind is nonzero.
    if (kind == (viewed ? view->second.kind : 0)) continue;
    Remove(entity);
    if (kind != 0) Make(latest, entity, kind);
    // Remove may have erased the element this iterator stood on, so the walk finds its place again
    // by key, just past this entity.
    view = views_.upper_bound(key);
  }
}

void SimEntityViewUpdater::OnSimulateFinished(SimGame& game, const Frame& latest) {
  // Runs before the loop below, so a view made here is placed and, if its entity is verified, told
  // in the same step.
  if (kind_) Reclassify(latest);
  const bool placed = latest.Registry().IndexOf<SimTransform>() >= 0;
  const Frame& verified = game.VerifiedFrame();
  for (auto& [key, entry] : views_) {
    SimEntityView* view = entry.view.Get();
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
