// Cost of one tick of a pitch: 12 character controllers walking, one ball bouncing, ground and
// walls, 4 triggers and 2 blocking colliders; beside the same tick with the physics systems left out.
#include <benchmark/benchmark.h>

#include "platform/simfw/physics/tests/PhysicsTestScene.h"

namespace simfw::testing {
namespace {

void Run(benchmark::State& state, bool physics) {
  PhysicsTestScene scene(MatchScene(), SimFixed::FromRaw(SimFixed::kOneRaw / 30), physics);
  for (int i = 0; i < 30; ++i) scene.Step();  // past the first contacts
  for (auto _ : state) {
    scene.Step();
  }
  benchmark::DoNotOptimize(scene.SceneChecksum());
}

void PhysicsTick(benchmark::State& state) { Run(state, true); }
void FrameworkTickWithoutPhysics(benchmark::State& state) { Run(state, false); }

BENCHMARK(PhysicsTick);
BENCHMARK(FrameworkTickWithoutPhysics);

}  // namespace
}  // namespace simfw::testing
