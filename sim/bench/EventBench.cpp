// One verified tick's events as a match raises them (six animator states, four trip-button and four
// pass-line shows, two scores, two game times, the ball's holder), raised through a frame and sealed.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "platform/simfw/frame/EventCollector.h"
#include "platform/simfw/frame/Frame.h"
#include "sim/io/Events.h"
#include "sim/setup/ComponentSetup.h"

namespace {

using namespace Sim;

constexpr int kEventsPerTick = 19;

void BM_EventRaiseAndSeal(benchmark::State& state) {
  simfw::ComponentRegistry registry;
  RegisterComponents(registry);
  const simfw::FrameLayout layout(registry, MatchFrameConfig());
  simfw::Frame frame(layout, registry);
  simfw::EventCollector events;
  simfw::FrameServices services;
  services.events = &events;
  frame.AttachServices(&services);
  std::int32_t tick = 0;
  for (auto _ : state) {
    ++tick;
    events.BeginTick(tick, true);
    for (int slot = 0; slot < 6; ++slot)
      Raise<EventFSMAnimator>(frame, PlayerSlot::FromIndex(slot), tick + slot);
    for (int slot = 0; slot < 4; ++slot) {
      Raise<EventShowOnePassBallLine>(frame, PlayerSlot::FromIndex(slot),
                                      SimBool::From(((tick + slot) & 1) != 0));
      Raise<EventShowTripOrTrackBallButton>(frame, PlayerSlot::FromIndex(slot),
                                            SimBool::From((tick & 4) != 0));
    }
    Raise<EventScore>(frame, 1, tick & 3);
    Raise<EventScore>(frame, 2, tick & 1);
    Raise<EventGameTime>(frame, SimFixed::FromInt(tick));
    Raise<EventGameTime>(frame, SimFixed::FromInt(tick + 1));
    Raise<EventFootBallRight>(frame, 1, tick);
    events.Seal();
    benchmark::DoNotOptimize(events.Records().data());
  }
  state.SetItemsProcessed(state.iterations() * kEventsPerTick);
}
BENCHMARK(BM_EventRaiseAndSeal);

}  // namespace
