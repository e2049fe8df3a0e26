// Cost of one tick of a pitch: 12 character controllers walking, one ball bouncing, ground and
// walls, 4 triggers and 2 blocking colliders; beside the same tick with the physics systems left out.
// And the queries a mover makes each tick on that pitch: gathering the static colliders near it and
// pushing its capsule out of them.
// Then a trigger-heavy tick: 64 trigger boxes over the pitch, 32 walkers and a ball crossing them,
// the contacts received but not logged; and the same with the walkers standing still, which leaves
// the physics step alone.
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

std::vector<SceneObject> TriggerField() {
  std::vector<SceneObject> objects = Pitch();
  for (int i = 0; i < 64; ++i) {
    objects.push_back(At(100 + i, V(-8.75 + 2.5 * (i % 8), 1, -8.75 + 2.5 * (i / 8)), Trigger(0.6, 1, 0.6)));
  }
  SceneObject ball = At(40, V(-2, 1, 0.5), Sphere(0.11));
  ball.body = SimBody{};
  ball.body->velocity = V(11, 3, 7);
  ball.body->ignoreLayers = LayerMask::Of(kZoneLayer);
  objects.push_back(ball);
  for (int i = 0; i < 32; ++i) {
    objects.push_back(Walker(200 + i, V(-9 + 0.55 * i, 0, -6 + (i % 5) * 3), V((i % 4) - 1.5, 0, (i % 2) == 0 ? 1 : -1)));
  }
  return objects;
}

// Ticks a scene whose contacts are received but not logged.
void RunUnlogged(benchmark::State& state, std::vector<SceneObject> objects) {
  AssetDatabase assets;
  PhysicsTestScene::AddSettings(assets);
  const std::unique_ptr<SimGameDefinition> game = PhysicsTestScene::MakeGame(&assets, std::move(objects), nullptr);
  TickSimulator simulator(PhysicsTestScene::Config(SimFixed::FromRaw(SimFixed::kOneRaw / 30)), *game);
  Frame frame(simulator.Layout(), game->components);
  simulator.Init(frame);
  TickInput input;
  const auto step = [&] {
    input.tick = frame.Tick() + 1;
    simulator.Simulate(frame, input, true);
  };
  for (int i = 0; i < 30; ++i) step();
  for (auto _ : state) step();
  benchmark::DoNotOptimize(frame.Checksum());
}

void TriggerHeavyPhysicsTick(benchmark::State& state) { RunUnlogged(state, TriggerField()); }

// The physics step alone: the trigger field with its walkers standing still as switched-off bodies
// (kinematic colliders, no character controller), so the tick is the ball's step, the trigger
// overlaps and the contact report.
void TriggerHeavyPhysicsStep(benchmark::State& state) {
  std::vector<SceneObject> objects = TriggerField();
  for (SceneObject& o : objects) {
    if (o.mover) {
      o.mover.reset();
      o.body = SimBody{};
      o.body->SetEnabled(false);
    }
  }
  RunUnlogged(state, std::move(objects));
}

BENCHMARK(PhysicsTick);
BENCHMARK(FrameworkTickWithoutPhysics);
BENCHMARK(GatherBlockers);
BENCHMARK(DeepestPush);
BENCHMARK(TriggerHeavyPhysicsTick);
BENCHMARK(TriggerHeavyPhysicsStep);

}  // namespace
}  // namespace simfw::testing
