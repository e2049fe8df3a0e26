// Cost of one tick of a pitch: 12 character controllers walking, one ball bouncing, ground and
// walls, 4 triggers and 2 blocking colliders; beside the same tick with the physics systems left out.
// And the queries a mover makes each tick on that pitch: gathering the static colliders near it and
// pushing its capsule out of them.
#include <benchmark/benchmark.h>

#include "platform/simfw/physics/PhysicsScene.h"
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

// A role of the pitch's after a second of play: its capsule and what is near it.
struct MoverAtPlay {
  PhysicsTestScene scene{MatchScene(), SimFixed::FromRaw(SimFixed::kOneRaw / 30)};
  WorldShape capsule;
  SimFixed reach;
  MoverAtPlay() {
    for (int i = 0; i < 30; ++i) scene.Step();
    const EntityHandle role = scene.Find(80);
    capsule = scene.Get<CharacterMover>(80).Capsule(*scene.Current().GetComponent<SimTransform>(role));
    reach = capsule.BroadRadius() + F(0.2);
  }
};

void GatherBlockers(benchmark::State& state) {
  MoverAtPlay at;
  for (auto _ : state) {
    benchmark::DoNotOptimize(physics::GatherBlockers(at.scene.Current(), at.capsule.center, at.reach, {}).size());
  }
}

void DeepestPush(benchmark::State& state) {
  MoverAtPlay at;
  const auto near = physics::GatherBlockers(at.scene.Current(), at.capsule.center, at.reach, {});
  for (auto _ : state) {
    benchmark::DoNotOptimize(physics::DeepestPush(at.capsule, near, true));
  }
}

BENCHMARK(PhysicsTick);
BENCHMARK(FrameworkTickWithoutPhysics);
BENCHMARK(GatherBlockers);
BENCHMARK(DeepestPush);

}  // namespace
}  // namespace simfw::testing
