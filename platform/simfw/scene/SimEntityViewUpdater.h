#pragma once
// The scene component that shows the running game's entities: for each entity that appears in the
// newest frame it asks the factory for a view object (none: the entity has no view), puts a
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

  void SetFactory(ViewFactory factory) { factory_ = std::move(factory); }
  // The view of an entity; nullptr when it has none.
  [[nodiscard]] SimEntityView* ViewOf(EntityHandle entity) const;
  [[nodiscard]] std::size_t ViewCount() const noexcept { return views_.size(); }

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
  void Clear();

  ViewFactory factory_;
  std::map<std::uint64_t, engine::Ref<SimEntityView>> views_;  // by entity, in entity order
};

}  // namespace simfw
