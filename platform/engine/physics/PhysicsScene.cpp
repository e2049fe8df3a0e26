/*
 * Keeps the enabled colliders and the pairs that touch, and tells trigger receivers when a pair
 * starts or stops touching. A step applies queued forces, takes every collider's shape, collects
 * the overlapping pairs and compares them with the last step's. Removing a collider ends its pairs
 * straight away, without waiting for a step. Hooks may change both lists while reports run, so
 * reporting works on copies.
 */
#include "platform/engine/physics/PhysicsScene.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace engine {
namespace {

// The behaviours told about a collider: those on its object, then those on its rigid body's.
std::vector<Ref<Behaviour>> ReceiversOf(const Collider& collider) {
  std::vector<Ref<Behaviour>> receivers;
  const auto collect = [&](const GameObject& go) {
    for (const auto& component : go.Components()) {
      // TriggerReceiver is a separate base class, so finding it takes a cast across from the
      // behaviour.
      auto* b = dynamic_cast<Behaviour*>(component.get());
      if (b && dynamic_cast<TriggerReceiver*>(b)) receivers.emplace_back(b);
    }
  };
  collect(*collider.GetGameObject());
  if (const Rigidbody* body = collider.GetAttachedRigidbody(); body && body->GetGameObject() != collider.GetGameObject())
    collect(*body->GetGameObject());
  return receivers;
}

}  // namespace

void PhysicsScene::Add(Collider& collider) { colliders_.push_back(&collider); }

// The collider leaves both lists before any exit is reported, so a hook that disables another
// collider and comes back in here finds them consistent and does not disturb the erase.
void PhysicsScene::Remove(Collider& collider) {
  std::erase(colliders_, &collider);
  const std::int64_t id = collider.GetInstanceId();
  std::vector<Pair> ended;
  std::erase_if(touching_, [&](const Pair& p) {
    if (p.first != id && p.second != id) return false;
    ended.push_back(p);
    return true;
  });
  for (const Pair& p : ended) Report(p, &TriggerReceiver::OnTriggerExit, "OnTriggerExit");
}

void PhysicsScene::Report(const Pair& pair, void (TriggerReceiver::*hook)(Collider&), const char* name) {
  Engine& engine = Engine::Current();
  // Each side is told of the other, the one with the lower id first.
  for (const auto& [self, other] : {std::pair{pair.a, pair.b}, std::pair{pair.b, pair.a}}) {
    if (!self || !other) continue;
    for (const Ref<Behaviour>& ref : ReceiversOf(*self)) {
      Behaviour* b = ref.Get();
      Collider* with = other.Get();
      // Checked before each call because an earlier hook may have destroyed or disabled the
      // receiver or the other collider.
      if (!b || !with || !b->IsActiveAndEnabled()) continue;
      engine.RunHook(*b, name, [b, with, hook] { (dynamic_cast<TriggerReceiver*>(b)->*hook)(*with); });
    }
  }
}

void PhysicsScene::FixedStep() {
  if (settings_.autoSimulation) Simulate(Time::FixedDeltaTime());
}

void PhysicsScene::Simulate(float seconds) {
  std::vector<Ref<Rigidbody>> bodies;
  // Taking the list first means that bodies queued during the loop go into the emptied one and
  // wait for the next step.
  bodies.swap(forces_);
  for (const Ref<Rigidbody>& body : bodies)
    if (body) body->ApplyForces(seconds);

  // Which pairs with a trigger and a body touch now.
  struct Entry {
    Collider* collider;
    convex::Shape shape;
    const Rigidbody* body;
  };
  // Shapes and bodies are worked out once per collider, not once per pair: 100 colliders need 100
  // shapes for up to 4950 pairs.
  std::vector<Entry> entries;
  entries.reserve(colliders_.size());
  for (Collider* c : colliders_) entries.push_back({c, c->WorldShape(), c->GetAttachedRigidbody()});
  std::vector<Pair> now;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    for (std::size_t j = i + 1; j < entries.size(); ++j) {
      const Entry &a = entries[i], &b = entries[j];
      if (!a.collider->IsTrigger() && !b.collider->IsTrigger()) continue;
      // Colliders of one body never trigger each other, and a pair without any body is not
      // reported.
      if ((!a.body && !b.body) || a.body == b.body) continue;
      if (!convex::Overlap(a.shape, b.shape)) continue;
      // Putting the lower id first gives a pair the same form in each step, whatever the order in
      // which its colliders were enabled.
      const bool aFirst = a.collider->GetInstanceId() < b.collider->GetInstanceId();
      const Entry& lo = aFirst ? a : b;
      const Entry& hi = aFirst ? b : a;
      now.push_back({lo.collider->GetInstanceId(), hi.collider->GetInstanceId(), lo.collider, hi.collider});
    }
  }
  // set_difference and binary_search below need sorted input; Remove only erases, so touching_
  // stays sorted.
  std::sort(now.begin(), now.end());

  std::vector<Pair> ended, started;
  // With (1,2) and (1,3) touching before and (1,3) and (2,3) now, (1,2) has ended and (2,3) has
  // started.
  std::set_difference(touching_.begin(), touching_.end(), now.begin(), now.end(), std::back_inserter(ended));
  std::set_difference(now.begin(), now.end(), touching_.begin(), touching_.end(), std::back_inserter(started));
  // Must come before the reports, because a hook that disables a collider makes Remove look for
  // its pairs in touching_.
  touching_ = std::move(now);
  // Reports may enable, disable or destroy colliders; those changes reach the lists at once and
  // the pairs above were taken before them.
  for (const Pair& p : ended) Report(p, &TriggerReceiver::OnTriggerExit, "OnTriggerExit");
  // A pair that an earlier hook ended by disabling one side is gone from touching_, so its enter
  // is not reported.
  for (const Pair& p : started)
    if (std::binary_search(touching_.begin(), touching_.end(), p)) Report(p, &TriggerReceiver::OnTriggerEnter, "OnTriggerEnter");
}

}  // namespace engine
