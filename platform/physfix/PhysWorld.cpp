// PhysWorld: slots, lookups, the step and ray casts. The snapshot bytes are in PhysWorldSnapshot.cpp.
#include "platform/physfix/PhysWorld.h"

#include <algorithm>
#include <cassert>


namespace physfix {
namespace {

// Picks the lowest free slot by a linear scan, or appends one, which may move the vector and
// invalidate pointers into it. A vector argument selects this overload over the one below because
// it is the more specialised template.
template <class State>
std::uint32_t FreeSlot(std::vector<State>& slots) {
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (!slots[i].IsAlive()) {
      return static_cast<std::uint32_t>(i);
    }
  }
  State fresh;
  // Starts at 1 so that no live slot carries generation 0.
  fresh.generation = 1;
  slots.push_back(fresh);
  return static_cast<std::uint32_t>(slots.size() - 1);
}

// A free slot made alive and enabled with the definition's settings.
template <class State, class Def>
std::uint32_t Occupy(std::vector<State>& slots, const Def& def) {
  const std::uint32_t index = FreeSlot(slots);
  // Replaces all flags at once, so it has to come before Assign: run afterwards, it would discard
  // any flag Assign sets. The generation is left alone, since freeing the slot already raised it.
  slots[index].flags = State::kAlive | State::kEnabled;
  slots[index].Assign(def);
  return index;
}

// Back to the default state with a newer generation (never 0): stale ids fail, the bytes stay canonical.
template <class State>
void FreeSlot(State& slot) noexcept {
  // A generation of 0xFFFFFFFF is followed by 1, as 0 is skipped.
  const std::uint32_t next = slot.generation + 1 == 0 ? 1 : slot.generation + 1;
  slot = State{};
  slot.generation = next;
}

// Turns an id into a slot pointer, or null. The index is checked before the slot is read. The
// generation then tells occupants of one slot apart: after slot 3 of generation 1 is freed it
// holds generation 2, so the old id no longer matches even when the slot is in use again.
template <class State, class Id>
State* Resolve(std::vector<State>& slots, Id id) noexcept {
  if (id.IsNone() || id.index >= slots.size()) {
    return nullptr;
  }
  State& slot = slots[id.index];
  return slot.IsAlive() && slot.generation == id.generation ? &slot : nullptr;
}

// Share of the velocity kept over one step: drag 2 with a step of 0.02 keeps 0.96. Clamped at 0
// because a drag of 100 would otherwise give -1 and reverse the motion.
PhysFixed Damping(PhysFixed drag, PhysFixed dt) noexcept { return PhysFixed::Max(PhysFixed::kOne - drag * dt, PhysFixed::kZero); }

// Relies on the y and z flags being the two bits directly above xFlag, so one function serves both
// the position and the rotation constraints.
void Freeze(PhysVector3& v, std::uint8_t constraints, std::uint8_t xFlag) noexcept {
  if ((constraints & xFlag) != 0) v.x = PhysFixed::kZero;
  if ((constraints & (xFlag << 1)) != 0) v.y = PhysFixed::kZero;
  if ((constraints & (xFlag << 2)) != 0) v.z = PhysFixed::kZero;
}

PhysFixed Mean(PhysFixed a, PhysFixed b) noexcept { return (a + b) / 2; }

}  // namespace

PhysWorld::PhysWorld(const PhysConfig& config) : config_(config) {}

PhysBodyId PhysWorld::CreateBody(const PhysBodyDef& def) {
  const std::uint32_t index = Occupy(bodies_, def);
  bodies_[index].position = def.position;
  bodies_[index].rotation = def.rotation;
  return {index, bodies_[index].generation};
}

void PhysWorld::DestroyBody(PhysBodyId id) noexcept {
  if (Body(id) == nullptr) {
    return;
  }
  // Colliders go first. They store only the body's slot index, so one left behind would attach
  // itself to the next body created in that slot.
  for (std::size_t i = 0; i < colliders_.size(); ++i) {
    if (colliders_[i].IsAlive() && colliders_[i].body == id.index) {
      DestroyCollider({static_cast<std::uint32_t>(i), colliders_[i].generation});
    }
  }
  FreeSlot(bodies_[id.index]);
}

PhysColliderId PhysWorld::CreateCollider(PhysBodyId body, const PhysColliderDef& def) {
  if (Body(body) == nullptr) {
    return {};
  }
  const std::uint32_t index = Occupy(colliders_, def);
  colliders_[index].body = body.index;
  return {index, colliders_[index].generation};
}

void PhysWorld::DestroyCollider(PhysColliderId id) noexcept {
  if (Collider(id) == nullptr) {
    return;
  }
  // Pairs hold bare slots without a generation. A pair left here would be taken for the slot's
  // next occupant, so it is dropped, and no Exit event follows for it. Erasing keeps the remaining
  // pairs sorted, as UpdatePairs needs.
  std::erase_if(touching_, [&](Pair p) { return p.a == id.index || p.b == id.index; });
  FreeSlot(colliders_[id.index]);
}

void PhysWorld::Clear() noexcept {
  // Slots are freed in place, not removed from the vectors, so their generations survive and ids
  // from before the call stay stale. Slots that are already free are skipped and keep their
  // generation.
  for (PhysBodyState& body : bodies_) {
    if (body.IsAlive()) FreeSlot(body);
  }
  for (PhysColliderState& collider : colliders_) {
    if (collider.IsAlive()) FreeSlot(collider);
  }
  touching_.clear();
  events_.clear();
}

PhysBodyState* PhysWorld::Body(PhysBodyId id) noexcept { return Resolve(bodies_, id); }
// The cast lets one Resolve serve both overloads; it only reads the slots, and the result is const
// again.
const PhysBodyState* PhysWorld::Body(PhysBodyId id) const noexcept { return Resolve(const_cast<std::vector<PhysBodyState>&>(bodies_), id); }
PhysColliderState* PhysWorld::Collider(PhysColliderId id) noexcept { return Resolve(colliders_, id); }
const PhysColliderState* PhysWorld::Collider(PhysColliderId id) const noexcept {
  return Resolve(const_cast<std::vector<PhysColliderState>&>(colliders_), id);
}

PhysBodyId PhysWorld::BodyOf(PhysColliderId id) const noexcept {
  const PhysColliderState* collider = Collider(id);
  // The body's current generation is the right one because DestroyBody removes a body's colliders
  // along with it.
  return collider ? PhysBodyId{collider->body, bodies_[collider->body].generation} : PhysBodyId{};
}

std::size_t PhysWorld::BodyCount() const noexcept {
  return static_cast<std::size_t>(std::count_if(bodies_.begin(), bodies_.end(), [](const PhysBodyState& b) { return b.IsAlive(); }));
}

std::size_t PhysWorld::ColliderCount() const noexcept {
  return static_cast<std::size_t>(
      std::count_if(colliders_.begin(), colliders_.end(), [](const PhysColliderState& c) { return c.IsAlive(); }));
}

// The order carries data from phase to phase. FindContacts needs the new velocities for its reach,
// and positions must advance by solved velocities or bodies would pass into each other.
// Restitution comes after the move, so a bounce shifts bodies only from the next step on.
// UpdatePairs comes last because it reads the final impulses and velocities.
void PhysWorld::Step() {
  const PhysFixed dt = config_.lockedTimeStep;
  IntegrateVelocities(dt);
  FindContacts(dt);
  SolveContacts(dt);
  IntegratePositions(dt);
  ApplyRestitution();
  UpdatePairs();
  ++stepCount_;
}

void PhysWorld::IntegrateVelocities(PhysFixed dt) noexcept {
  const PhysVector3 gravityStep = config_.gravity3D * dt;
  for (PhysBodyState& body : bodies_) {
    if (body.IsAlive() && body.IsEnabled() && body.IsDynamic()) {
      if (body.UsesGravity()) {
        body.velocity += gravityStep;
      }
      body.velocity += body.force * (body.inverseMass * dt);
      body.velocity = body.velocity * Damping(body.drag, dt);
      body.angularVelocity = body.angularVelocity * Damping(body.angularDrag, dt);
      Freeze(body.velocity, body.constraints, kPhysFreezePositionX);
      Freeze(body.angularVelocity, body.constraints, kPhysFreezeRotationX);
    }
    // Outside the condition, so force given to a disabled or non-dynamic body is dropped too and
    // does not pile up until it can act.
    body.force = PhysVector3::kZero;
  }
}

void PhysWorld::FindContacts(PhysFixed dt) {
  reach_.assign(bodies_.size(), PhysFixed::kZero);
  for (std::size_t i = 0; i < bodies_.size(); ++i) {
    if (bodies_[i].Moves()) reach_[i] = bodies_[i].velocity.Magnitude() * dt;
  }
  shapes_.clear();
  // Filling shapes_ in slot order makes colliderA lower than colliderB in every contact and leaves
  // contacts_ sorted by pair. UpdatePairs depends on both.
  for (std::uint32_t i = 0; i < colliders_.size(); ++i) {
    const PhysColliderState& collider = colliders_[i];
    if (collider.IsAlive() && collider.IsEnabled() && bodies_[collider.body].IsEnabled()) {
      const PhysWorldShape shape = PhysWorldShape::Place(collider, bodies_[collider.body]);
      shapes_.push_back({i, shape, BoundsOf(shape)});
    }
  }
  contacts_.clear();
  for (std::size_t i = 0; i < shapes_.size(); ++i) {
    for (std::size_t j = i + 1; j < shapes_.size(); ++j) {
      const PlacedShape& first = shapes_[i];
      const PlacedShape& second = shapes_[j];
      const PhysColliderState& ca = colliders_[first.collider];
      const PhysColliderState& cb = colliders_[second.collider];
      const PhysBodyState& ba = bodies_[ca.body];
      const PhysBodyState& bb = bodies_[cb.body];
      if (ca.body == cb.body || (!ba.Moves() && !bb.Moves())) {
        continue;
      }
      const bool trigger = ca.IsTrigger() || cb.IsTrigger();
      // Solid pairs are picked up while still apart, so the solver can stop them at the surface.
      // With reaches of 0.3 and 0.1 and a slop of 0.01, gaps below 0.41 count. Triggers get no
      // margin, as they must report real overlap only.
      const PhysFixed margin = trigger ? PhysFixed::kZero : reach_[ca.body] + reach_[cb.body] + config_.linearSlop;
      // Growing one box by the whole margin is enough, since the margin already sums the reach of
      // both bodies.
      if (!first.bounds.Grown(margin).Overlaps(second.bounds)) {
        continue;
      }
      const PhysContactGeometry geometry = Collide(first.shape, second.shape);
      if (trigger ? geometry.separation > PhysFixed::kZero : geometry.separation >= margin) {
        continue;
      }
      Contact contact;
      contact.colliderA = first.collider;
      contact.colliderB = second.collider;
      contact.bodyA = ca.body;
      contact.bodyB = cb.body;
      contact.geometry = geometry;
      contact.trigger = trigger;
      contact.solid = !trigger && (ba.IsDynamic() || bb.IsDynamic());
      if (contact.solid) {
        // Inverse masses of 0.5 and 0.5 give 1; 0.5 against 0 gives 2. Done only for solid
        // contacts, where at least one body is dynamic.
        contact.mass = PhysFixed::kOne / (ba.inverseMass + bb.inverseMass);
        contact.friction = Mean(ca.surface.friction, cb.surface.friction);
        contact.restitution = Mean(ca.surface.restitution, cb.surface.restitution);
      }
      // Taken after gravity and forces but before any impulse; negative means approaching.
      // ApplyRestitution needs this value because the solver removes the approach.
      contact.closingSpeed = PhysVector3::Dot(RelativeVelocity(contact), geometry.normal);
      contacts_.push_back(contact);
    }
  }
}

PhysVector3 PhysWorld::RelativeVelocity(const Contact& contact) const noexcept {
  return bodies_[contact.bodyB].velocity - bodies_[contact.bodyA].velocity;
}

void PhysWorld::ApplyImpulse(const Contact& contact, const PhysVector3& impulse) noexcept {
  PhysBodyState& a = bodies_[contact.bodyA];
  PhysBodyState& b = bodies_[contact.bodyB];
  a.velocity -= impulse * a.inverseMass;
  b.velocity += impulse * b.inverseMass;
}

// Sequential impulses: every correction changes the velocities at once, so later contacts see it,
// and further iterations settle contacts that share a body. Each contact keeps its accumulated
// impulse, and the limits apply to that total rather than to the single correction.
void PhysWorld::SolveContacts(PhysFixed dt) noexcept {
  for (int iteration = 0; iteration < config_.solverIterations; ++iteration) {
    for (Contact& contact : contacts_) {
      if (!contact.solid) {
        continue;
      }
      const PhysVector3& n = contact.geometry.normal;
      const PhysFixed separation = contact.geometry.separation;
      // A gap may close exactly this step; a penetration past the slop is pushed out, boundedly.
      PhysFixed target = -separation / dt;
      if (separation <= PhysFixed::kZero) {
        const PhysFixed depth = -separation - config_.linearSlop;
        // With a slop of 0.01, a penetration of 0.03 leaves a depth of 0.02; at baumgarte 0.2 and
        // a step of 0.02 the target is 0.2 apart per second, capped by maxPushSpeed. Within the
        // slop the target is 0, so resting contacts are not pushed.
        target = depth > PhysFixed::kZero ? PhysFixed::Min(config_.baumgarte * depth / dt, config_.maxPushSpeed) : PhysFixed::kZero;
      }
      const PhysFixed closing = PhysVector3::Dot(RelativeVelocity(contact), n);
      // A later iteration may take back an earlier push, but the total never pulls. With 3
      // accumulated and a correction of -5 the total becomes 0, and -3 is applied.
      const PhysFixed total = PhysFixed::Max(contact.normalImpulse + (target - closing) * contact.mass, PhysFixed::kZero);
      ApplyImpulse(contact, n * (total - contact.normalImpulse));
      contact.normalImpulse = total;

      const PhysVector3 relative = RelativeVelocity(contact);
      const PhysVector3 sliding = relative - n * PhysVector3::Dot(relative, n);
      PhysVector3 friction = contact.frictionImpulse - sliding * contact.mass;
      // Uses the normal impulse just updated. For friction 0.5 and normal impulse 4 the limit is
      // 2, so an impulse of size 5 is scaled by 0.4. A size of 0 never exceeds the limit, so it is
      // never a divisor.
      const PhysFixed limit = contact.friction * contact.normalImpulse;
      const PhysFixed size = friction.Magnitude();
      if (size > limit) {
        friction = friction * (limit / size);
      }
      ApplyImpulse(contact, friction - contact.frictionImpulse);
      contact.frictionImpulse = friction;
    }
  }
}

void PhysWorld::IntegratePositions(PhysFixed dt) noexcept {
  for (PhysBodyState& body : bodies_) {
    if (!body.Moves()) {
      continue;
    }
    body.position += body.velocity * dt;
    const PhysVector3& w = body.angularVelocity;
    // A body without spin keeps its rotation bit for bit, free of rounding from the normalisation.
    if (w != PhysVector3::kZero) {
      const PhysQuaternion spin = PhysQuaternion{w.x, w.y, w.z, PhysFixed::kZero} * body.rotation;
      const PhysFixed half = dt / 2;
      const PhysQuaternion& q = body.rotation;
      // First-order step q + (w * q) * dt / 2. It lengthens the quaternion slightly, hence the
      // normalisation. q refers to body.rotation itself, but the new value is complete before it
      // is assigned.
      body.rotation = PhysQuaternion{q.x + spin.x * half, q.y + spin.y * half, q.z + spin.z * half, q.w + spin.w * half}.Normalized();
    }
  }
}

void PhysWorld::ApplyRestitution() noexcept {
  for (Contact& contact : contacts_) {
    // A contact without a normal impulse never pushed, so its bodies did not meet this step and
    // must not bounce.
    if (!contact.solid || contact.normalImpulse.raw == 0 || contact.restitution.raw <= 0 ||
        contact.closingSpeed > -config_.bounceThreshold) {
      continue;
    }
    const PhysFixed closing = PhysVector3::Dot(RelativeVelocity(contact), contact.geometry.normal);
    // A closing speed of -4 with restitution 0.5 asks for 2 apart. The impulse is added to the
    // solver's total, under the same rule that it never pulls.
    const PhysFixed target = -contact.restitution * contact.closingSpeed;
    const PhysFixed total = PhysFixed::Max(contact.normalImpulse + (target - closing) * contact.mass, PhysFixed::kZero);
    ApplyImpulse(contact, contact.geometry.normal * (total - contact.normalImpulse));
    contact.normalImpulse = total;
  }
}

void PhysWorld::UpdatePairs() {
  nowTouching_.clear();
  for (std::uint32_t i = 0; i < contacts_.size(); ++i) {
    const Contact& contact = contacts_[i];
    if (contact.geometry.separation <= PhysFixed::kZero || contact.normalImpulse.raw > 0) {
      nowTouching_.push_back(i);
    }
  }
  events_.clear();
  const auto idOf = [&](std::uint32_t slot) { return PhysColliderId{slot, colliders_[slot].generation}; };
  const auto triggerPair = [&](Pair p) { return colliders_[p.a].IsTrigger() || colliders_[p.b].IsTrigger(); };
  const auto touchingEvent = [&](PhysContactKind kind, const Contact& c) {
    events_.push_back({kind, c.trigger, idOf(c.colliderA), idOf(c.colliderB), c.geometry.normal, c.geometry.point, RelativeVelocity(c)});
  };
  std::size_t old = 0;
  std::size_t now = 0;
  // Merges two sorted lists. Previous pairs (1,2), (1,4) and current pairs (1,4), (2,3) give Exit
  // for (1,2), Stay for (1,4) and Enter for (2,3). An unsorted list would produce false exits and
  // enters.
  while (old < touching_.size() || now < nowTouching_.size()) {
    const Contact* current = now < nowTouching_.size() ? &contacts_[nowTouching_[now]] : nullptr;
    const Pair currentPair = current ? Pair{current->colliderA, current->colliderB} : Pair{};
    if (current == nullptr || (old < touching_.size() && touching_[old] < currentPair)) {
      const Pair gone = touching_[old++];
      PhysContactEvent exit;
      exit.kind = PhysContactKind::Exit;
      exit.trigger = triggerPair(gone);
      exit.a = idOf(gone.a);
      exit.b = idOf(gone.b);
      events_.push_back(exit);
    } else if (old < touching_.size() && touching_[old] == currentPair) {
      touchingEvent(PhysContactKind::Stay, *current);
      ++old;
      ++now;
    } else {
      touchingEvent(PhysContactKind::Enter, *current);
      ++now;
    }
  }
  // Replaced only after the merge, which still reads the previous step's pairs.
  touching_.clear();
  for (const std::uint32_t i : nowTouching_) {
    touching_.push_back({contacts_[i].colliderA, contacts_[i].colliderB});
  }
}

std::optional<PhysRayHit> PhysWorld::Raycast(const PhysVector3& origin, const PhysVector3& direction, PhysFixed maxDistance,
                                             std::int32_t layerMask) const noexcept {
  const PhysVector3 unit = direction.Normalized();
  if (unit == PhysVector3::kZero) {
    return std::nullopt;
  }
  std::optional<PhysRayHit> nearest;
  for (std::uint32_t i = 0; i < colliders_.size(); ++i) {
    const PhysColliderState& collider = colliders_[i];
    const PhysBodyState& body = bodies_[collider.body];
    if (!collider.IsAlive() || !collider.IsEnabled() || collider.IsTrigger() || !body.IsEnabled() ||
        (static_cast<std::uint32_t>(layerMask) & (1u << collider.layer)) == 0) {
      continue;
    }
    // Each hit shortens the ray for the colliders after it. The strict comparison below lets the
    // earlier slot win a tie.
    const PhysFixed reach = nearest ? nearest->distance : maxDistance;
    const auto hit = CastRay(PhysWorldShape::Place(collider, body), origin, unit, reach);
    if (hit && (!nearest || hit->distance < nearest->distance)) {
      nearest = PhysRayHit{{i, collider.generation}, origin + unit * hit->distance, hit->normal, hit->distance};
    }
  }
  return nearest;
}

}  // namespace physfix
