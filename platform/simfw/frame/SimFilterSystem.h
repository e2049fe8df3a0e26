#pragma once
// A system whose per-tick work runs once per live entity carrying every one of Ts, in ascending
// entity slot order (see FrameFilter for what may change during the walk). The walk's plan is kept
// from tick to tick: it is made again only after the walked frame's structure changed.
#include <tuple>

#include "platform/simfw/frame/Frame.h"
#include "platform/simfw/systems/SimSystem.h"

namespace simfw {

template <SimComponent... Ts>
class SimFilterSystem : public SimSystem {
 public:
  using SimSystem::SimSystem;

  void Update(Frame& frame) final {
    for (auto item : FrameFilter<Ts...>(frame, plan_)) {
      std::apply([&](EntityHandle entity, Ts*... components) { Update(frame, entity, *components...); }, item);
    }
  }
  virtual void Update(Frame& frame, EntityHandle entity, Ts&... components) = 0;

 private:
  FilterPlan plan_;
};

}  // namespace simfw
