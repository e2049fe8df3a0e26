#pragma once
// The scene component that shows the running game's entities: for each entity that appears in the
// newest frame (of a kind with a view, when a kind function is set) it asks the factory for a view
// object (none: the entity has no view), puts a
// SimEntityView bound to the entity on it, and destroys it when the entity goes (a rollback
// included). After every session step it moves each view to its entity's SimTransform in the newest
// frame (world units to engine units, 1:1) and runs a view's instantiated handlers once its entity
// exists in the verified frame. A match that starts or is rejoined clears the views of the one
// before. Enabled before the match starts (it hears of entities as they appear); main thread.
#include <cstdint>
#include <functional>
#include <map>

#include "platform/engine/GameObject.h"
#include "platform/simfw/scene/SimCallbackBehaviour.h"
#include "platform/simfw/scene/SimEntityView.h"

namespace simfw {

class SimEntityViewUpdater : public SimCallbackBehaviour {
 public:
  // Makes the view object of an entity of `frame` (the newest), or returns nullptr for none.
  using ViewFactory = std::function<engine::GameObject*(const Frame& frame, EntityHandle entity)>;

  // The kind of view an entity of `frame` (the newest) gets; 0 for none.
  using ViewKind = std::function<int(const Frame& frame, EntityHandle entity)>;

  void SetFactory(ViewFactory factory) { factory_ = std::move(factory); }
  // When set, the factory is asked only for entities of a kind other than 0, and after every step
  // each entity of the newest frame whose kind differs from its view's gets a new view (or loses
  // its view for 0): a rollback can hand a predicted entity's handle to another entity.
  void SetKind(ViewKind kind) { kind_ = std::move(kind); }
  // The view of an entity; nullptr when it has none.
  [[nodiscard]] SimEntityView* ViewOf(EntityHandle entity) const;
  [[nodiscard]] std::size_t ViewCount() const noexcept { return views_.size(); }
  // Calls f(view) for every view whose object still exists, in entity order.
  template <class F>
  void ForEachView(F&& f) const {
    for (const auto& [key, entry] : views_) {
      if (const SimEntityView* v = entry.view.Get()) f(*v);
    }
  }

  void OnGameStart(SimGame& game) override;
  void OnGameResync(SimGame& game) override;
  void OnEntityCreated(SimGame& game, EntityHandle entity) override;
  void OnEntityDestroyed(SimGame& game, EntityHandle entity) override;
  void OnSimulateFinished(SimGame& game, const Frame& latest) override;

 protected:
  void OnDestroy() override { Clear(); }

 private:
  [[nodiscard]] static std::uint64_t Key(EntityHandle entity) noexcept {
    return (std::uint64_t{entity.index} << 32) | entity.version;
  }
  struct Entry {
    engine::Ref<SimEntityView> view;
    int kind = 0;
  };
  void Clear();
  // The factory's view of the entity, bound and kept under `kind`; nothing when it makes none.
  void Make(const Frame& latest, EntityHandle entity, int kind);
  void Remove(EntityHandle entity);
  // With a kind function: every entity of the newest frame gets the view of its kind.
  void Reclassify(const Frame& latest);

  ViewFactory factory_;
  ViewKind kind_;
  std::map<std::uint64_t, Entry> views_;  // by entity, in entity order
};

}  // namespace simfw
