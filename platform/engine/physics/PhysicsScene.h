#pragma once
// The physics of one engine (an engine extension): the colliders that take part, in the order
// they were enabled, the trigger pairs touching since the last step, the bodies with forces to
// apply, and the settings. Its step runs after every fixed step's FixedUpdate while
// autoSimulation is on (Physics::Simulate runs one by hand). Main thread only.
#include <cstdint>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Rigidbody.h"

namespace engine {

struct PhysicsSettings {
  Vector3 gravity{0.0f, -9.81f, 0.0f};  // kept for the client; no body falls here
  bool autoSimulation = true;
  bool queriesHitTriggers = true;
};

class PhysicsScene final : public EngineExtension {
 public:
  [[nodiscard]] static PhysicsScene& Current() { return Engine::Current().Extension<PhysicsScene>(); }

  [[nodiscard]] PhysicsSettings& Settings() noexcept { return settings_; }
  [[nodiscard]] const std::vector<Collider*>& Colliders() const noexcept { return colliders_; }

  // One step of `seconds`: forces into velocity, then trigger reports.
  void Simulate(float seconds);
  void FixedStep() override;

 private:
  friend class Collider;
  friend class Rigidbody;
  struct Pair {
    std::int64_t first, second;  // instance ids, first < second
    Ref<Collider> a, b;
    friend bool operator<(const Pair& x, const Pair& y) noexcept {
      return x.first != y.first ? x.first < y.first : x.second < y.second;
    }
  };

  void Add(Collider& collider);
  // Ends the pairs it is in, reporting them.
  void Remove(Collider& collider);
  void QueueForces(Rigidbody& body) { forces_.emplace_back(&body); }
  void Report(const Pair& pair, void (TriggerReceiver::*hook)(Collider&), const char* name);

  PhysicsSettings settings_;
  std::vector<Collider*> colliders_;
  std::vector<Pair> touching_;  // sorted
  std::vector<Ref<Rigidbody>> forces_;
};

}  // namespace engine
