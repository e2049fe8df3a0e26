#pragma once
// The scene component on the view object of a simulation entity: which entity it shows, and the
// handlers that run once when that entity first exists in the verified frame (the bindings a view's
// template sets up, e.g. a role's initialisation). SimEntityViewUpdater makes, binds and moves it.
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/simfw/frame/EntityHandle.h"

namespace simfw {

class SimEntityView : public engine::Behaviour {
 public:
  using Handler = std::function<void(SimEntityView&)>;

  [[nodiscard]] EntityHandle Handle() const noexcept { return entity_; }
  // Whether the entity has existed in the verified frame (the handlers ran).
  [[nodiscard]] bool IsInstantiated() const noexcept { return instantiated_; }
  // Runs `handler` once the entity exists in the verified frame (at once when it already did).
  void OnInstantiated(Handler handler);

 private:
  friend class SimEntityViewUpdater;
  void Bind(EntityHandle entity) noexcept { entity_ = entity; }
  void Instantiate();

  EntityHandle entity_;
  bool instantiated_ = false;
  std::vector<Handler> handlers_;
};

}  // namespace simfw
