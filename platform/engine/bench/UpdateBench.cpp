// One frame of 10,000 behaviours' Update hooks, beside a plain loop making the same virtual calls.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {

constexpr int kComponents = 10'000;

class Spinner : public engine::Behaviour {
 public:
  void Tick() { angle += 0.5f; }

 protected:
  void Update() override { Tick(); }

 public:
  float angle = 0.0f;
};

// The baseline: the same work behind a virtual call, in a flat vector.
struct Plain {
  virtual ~Plain() = default;
  virtual void Update() { angle += 0.5f; }
  float angle = 0.0f;
};

void EngineFrame(benchmark::State& state) {
  engine::Engine e;
  for (int i = 0; i < kComponents; ++i) engine::GameObject::Create("S")->AddComponent<Spinner>();
  e.Step(0.0f);  // run the Start calls once
  for (auto _ : state) e.Step(0.0f);
  state.SetItemsProcessed(state.iterations() * kComponents);
}

void PlainLoop(benchmark::State& state) {
  std::vector<std::unique_ptr<Plain>> objects;
  for (int i = 0; i < kComponents; ++i) objects.push_back(std::make_unique<Plain>());
  for (auto _ : state) {
    for (auto& o : objects) o->Update();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kComponents);
}

BENCHMARK(EngineFrame);
BENCHMARK(PlainLoop);

}  // namespace
