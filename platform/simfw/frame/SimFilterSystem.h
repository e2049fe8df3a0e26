#pragma once
// A system whose per-tick work runs once per live entity carrying every one of Ts, in ascending
// entity slot order (see FrameFilter for what may change during the walk). The walk's plan is kept
// from tick to tick and made again only after the walked frame's structure changed; so are the
// matches themselves with their components, while they are few: a walk over an unchanged frame goes
// down that list, and one that changes the frame under it goes on through the filter.
#include <array>
#include <cstddef>
#include <cstdint>
#include <tuple>

#include "platform/simfw/frame/Frame.h"
#include "platform/simfw/systems/SimSystem.h"

namespace simfw {

template <SimComponent... Ts>
class SimFilterSystem : public SimSystem {
 public:
  using SimSystem::SimSystem;

  void Update(Frame& frame) final {
    FrameFilter<Ts...> filter(frame, plan_);
    if (kept_.version != plan_.version) {
      WalkAndKeep(frame, filter);
      return;
    }
    if (!kept_.fits) {
      for (auto item : filter) Visit(frame, item);
      return;
    }
    // While the structure version holds, the kept components are the matches' (see StructureVersion).
    std::uint32_t next = 0;  // the slot after the last one visited
    for (std::uint32_t i = 0; i < kept_.count && frame.StructureVersion() == plan_.version; ++i) {
      const Item& item = kept_.items[i];
      Visit(frame, item);
      next = std::get<0>(item).index + 1;
    }
    if (frame.StructureVersion() == plan_.version) return;
    for (auto it = filter.From(next), end = filter.end(); it != end; ++it) Visit(frame, *it);
  }
  virtual void Update(Frame& frame, EntityHandle entity, Ts&... components) = 0;

 private:
  using Item = typename FrameFilter<Ts...>::Item;
  // Matches kept at most; a system over more walks the filter alone.
  static constexpr std::uint32_t kKeptMatches = 32;

  void Visit(Frame& frame, const Item& item) {
    std::apply([&](EntityHandle entity, Ts*... components) { Update(frame, entity, *components...); }, item);
  }
  // The first walk over a structure (every walk after a restore) lists its matches as it visits them,
  // for that structure's version: should the walk change the structure, no frame has it again.
  void WalkAndKeep(Frame& frame, const FrameFilter<Ts...>& filter) {
    kept_.version = plan_.version;
    kept_.count = 0;
    kept_.fits = true;
    for (auto item : filter) {
      if (kept_.count == kKeptMatches) {
        kept_.fits = false;
      } else {
        kept_.items[kept_.count++] = item;
      }
      Visit(frame, item);
    }
  }

  FilterPlan plan_;
  struct KeptMatches {
    std::uint64_t version = 0;  // the plan's version when listed; 0 = never
    std::uint32_t count = 0;
    bool fits = false;
    std::array<Item, kKeptMatches> items{};
  };
  KeptMatches kept_;
};

}  // namespace simfw
