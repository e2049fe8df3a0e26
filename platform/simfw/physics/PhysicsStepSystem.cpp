#include "platform/simfw/physics/PhysicsStepSystem.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <optional>
#include <span>
#include <tuple>

#include "platform/simfw/frame/AssetTypes.h"
#include "platform/simfw/frame/ComponentRegistry.h"
#include "platform/simfw/frame/Frame.h"
#include "platform/simfw/physics/BroadBox.h"
#include "platform/simfw/physics/CachedPlacement.h"
#include "platform/simfw/physics/CharacterMover.h"
#include "platform/simfw/physics/KeptCopies.h"
#include "platform/simfw/physics/PhysicsContacts.h"
#include "platform/simfw/physics/PhysicsScene.h"
#include "platform/simfw/physics/PhysicsSignals.h"
#include "platform/simfw/physics/SameBytes.h"
#include "platform/simfw/physics/SimBody.h"

namespace simfw {
namespace {

using physics::Blocker;
using physics::SameBytes;

constexpr std::int64_t kMaxSubsteps = 16;
constexpr std::size_t kMaxContacts = 256;
// Approach speeds below this do not bounce: a body at rest on the ground stays at rest.
constexpr SimFixed kRestSpeed = SimFixed::FromRaw(SimFixed::kOneRaw / 4);

struct Contact {
  ContactPair pair;
  SimVector3 point;
  SimVector3 normal;
};

auto KeyOf(const ContactPair& p) noexcept {
  return std::tuple(static_cast<std::int32_t>(p.kind), p.entity.index, p.entity.version, p.other.index, p.other.version);
}

// This tick's contacts: the bodies' collisions, body by body, then the trigger overlaps. Scratch:
// only the first Count() entries are read, so nothing is cleared but the count.
class ContactList {
 public:
  void Clear() noexcept { count_ = bodyStart_ = 0; }
  // The collisions added next are one body's: a pair can only repeat among them.
  void BeginBody() noexcept { bodyStart_ = count_, bodyCalls_ = 0; }
  // Adds a collision of the current body unless it has one with that collider already (the
  // tick's first touch is kept).
  void AddCollision(const Contact& contact) noexcept {
    if (bodyCalls_ < bodyCallLog_.size()) {
      bodyCallLog_[bodyCalls_] = contact;
    }
    ++bodyCalls_;
    AddFirstTouch(contact);
  }
  // Adds the AddCollision calls of an earlier step of the current body again, as a step taken as
  // that one was makes them; not logged, as no one asks for such a step's calls.
  void RepeatCollisions(std::span<const Contact> calls) noexcept {
    for (const Contact& contact : calls) {
      AddFirstTouch(contact);
    }
  }
  // Adds a trigger overlap (each comes once); false when the list is full.
  bool AddTrigger(EntityHandle trigger, EntityHandle other) noexcept {
    if (count_ == items_.size()) {
      return false;
    }
    items_[count_++] = Contact{{ContactKind::Trigger, 0, trigger, other}, {}, {}};
    return true;
  }
  void Sort() noexcept {
    if (count_ < 2) {
      return;  // nothing to order, as on most ticks
    }
    std::sort(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(count_),
              [](const Contact& a, const Contact& b) { return KeyOf(a.pair) < KeyOf(b.pair); });
  }
  [[nodiscard]] std::size_t Count() const noexcept { return count_; }
  [[nodiscard]] const Contact& operator[](std::size_t i) const noexcept { return items_[i]; }
  // Every AddCollision of the current body so far, in order; false when there were more than the log holds.
  [[nodiscard]] bool BodyCalls(std::span<const Contact>& calls) const noexcept {
    calls = {bodyCallLog_.data(), std::min(bodyCalls_, bodyCallLog_.size())};
    return bodyCalls_ <= bodyCallLog_.size();
  }

 private:
  void AddFirstTouch(const Contact& contact) noexcept {
    for (std::size_t i = bodyStart_; i < count_; ++i) {
      if (items_[i].pair.entity == contact.pair.entity) {
        return;
      }
    }
    if (count_ == items_.size()) {
      spdlog::error("physics: more than {} contacts in one tick; the rest are not reported", items_.size());
      return;
    }
    items_[count_++] = contact;
  }

  std::array<Contact, kMaxContacts> items_{};
  std::size_t count_ = 0;
  std::size_t bodyStart_ = 0;
  std::array<Contact, 4> bodyCallLog_{};
  std::size_t bodyCalls_ = 0;
};

// Visits the entities of Filter<Lead, Ts...> but stops at the last entity carrying Lead instead of
// walking the rest of the entity table. `visit` must not add Lead components.
template <class Lead, class... Ts, class Visit>
void ForEachWith(Frame& frame, Visit visit) {
  std::uint32_t left = frame.ComponentCount<Lead>();
  if (left == 0) {
    return;
  }
  for (auto item : frame.Filter<Lead, Ts...>()) {
    std::apply(visit, item);
    if (--left == 0) {
      return;
    }
  }
}

SimFixed Average(SimFixed a, SimFixed b) noexcept { return (a + b) / 2; }

// Velocity after touching a surface with this normal: the approach is given back by the bounciness
// (unless it is slow), and sliding is braked by the friction in proportion to the impact.
SimVector3 Bounce(const SimVector3& v, const SimVector3& normal, SimFixed bounciness, SimFixed friction) noexcept {
  const SimFixed approach = -SimVector3::Dot(v, normal);
  if (approach <= SimFixed::kZero) {
    return v;
  }
  const SimFixed away = approach > kRestSpeed ? approach * bounciness : SimFixed::kZero;
  SimVector3 slide = v + normal * approach;
  const SimFixed brake = friction * (approach + away);
  slide = slide.MagnitudeExceeds(brake) ? slide - slide.Normalized() * brake : SimVector3::kZero;
  return slide + normal * away;
}

SimFixed Damped(SimFixed drag, SimFixed dt) noexcept { return SimFixed::Max(SimFixed::kZero, SimFixed::kOne - drag * dt); }

// The world's pull on the bodies, and its length (the same for every body that feels it).
struct Gravity {
  SimVector3 pull;
  SimFixed length;
};

// Steps one body from its shape at the start (`start`: its collider in the world, if it has one).
void StepBody(Frame& frame, EntityHandle entity, SimBody& body, SimTransform& transform, const SimCollider* collider,
              const WorldShape& start, const Gravity& gravity, ContactList& contacts) {
  const SimFixed dt = frame.DeltaTime();
  const bool solid = collider != nullptr && collider->IsEnabled() && !static_cast<bool>(collider->isTrigger);
  // The rotation stays through the step, so only the shape's centre moves, by as much as the
  // position does.
  WorldShape shape = start;
  const SimVector3 offset = shape.center - transform.position;
  const SimFixed radius = solid ? shape.BroadRadius() : SimFixed::kZero;
  const bool pulled = !static_cast<bool>(body.ignoreGravity);
  const SimVector3 pull = pulled ? gravity.pull : SimVector3::kZero;

  SimVector3 velocity = body.velocity;
  SimVector3 position = transform.position;
  const SimFixed travel = (velocity.Magnitude() + (pulled ? gravity.length : SimFixed::kZero) * dt) * dt;
  std::int64_t substeps = 1;
  if (radius > SimFixed::kZero) {
    substeps = SimFixed::Clamp(SimFixed::Ceil(travel / radius), SimFixed::kOne, SimFixed::FromInt(kMaxSubsteps)).raw /
               SimFixed::kOneRaw;
  }
  const SimFixed h = dt / substeps;

  const std::span<const Blocker> near =
      solid ? physics::GatherBlockers(frame, shape.center, travel + radius, body.ignoreLayers) : std::span<const Blocker>{};

  // A touch of a static collider: the velocity bounces off its surface and the contact is kept.
  const auto strike = [&](const Blocker& blocker, const SimVector3& normal) {
    const SimCollider& other = *blocker.collider;
    velocity = Bounce(velocity, normal, Average(collider->bounciness, other.bounciness),
                      Average(collider->friction, other.friction));
    const SimVector3 point = position + offset - normal * radius;
    contacts.AddCollision(Contact{{ContactKind::Collision, 0, blocker.entity, entity}, point, normal});
  };
  for (std::int64_t i = 0; i < substeps; ++i) {
    velocity += pull * h;
    SimVector3 motion = velocity * h;
    if (!solid) {
      position += motion;
      continue;
    }
    // A sub-step longer than the radius (past the sub-step limit) is swept, sliding along what it
    // meets, so the centre never crosses a collider's face; shorter ones cannot cross one.
    for (int pass = 0; motion.MagnitudeExceeds(radius) && pass < physics::kMaxPushes; ++pass) {
      const SimVector3 center = position + offset;
      const std::optional<physics::SweepHit> hit =
          physics::SweepSphere(center, center + motion, radius, near);
      if (!hit) {
        break;
      }
      position += hit->center - center;
      motion = physics::Slide(motion - (hit->center - center), hit->normal);
      strike(*hit->blocker, hit->normal);
    }
    position += motion;
    for (int push = 0; push < physics::kMaxPushes; ++push) {
      shape.center = position + offset;
      const std::optional<physics::Push> deepest = physics::DeepestPush(shape, near);
      if (!deepest) {
        break;
      }
      const SimVector3& normal = deepest->separation.normal;
      position -= normal * deepest->separation.distance;
      strike(*deepest->blocker, normal);
    }
  }

  transform.position = position;
  body.velocity = velocity * Damped(body.drag, dt);
  if (body.angularVelocity != SimVector3::kZero) {
    const SimFixed turn = SimFixed::ToDegrees(body.angularVelocity.Magnitude() * dt);
    transform.rotation = (SimQuaternion::AngleAxis(turn, body.angularVelocity) * transform.rotation).Normalized();
    body.angularVelocity = body.angularVelocity * Damped(body.angularDrag, dt);
  }
}

// Out of line: the lookup that finds the state, as on every tick but the first, stays small.
[[gnu::noinline]] PhysicsContacts* NewContactState(Frame& frame) {
  const EntityHandle holder = frame.CreateEntity();
  PhysicsContacts* state = holder.IsNone() ? nullptr : frame.AddComponent<PhysicsContacts>(holder);
  if (state == nullptr || !frame.AllocateList(state->pairs, 16)) {
    spdlog::error("physics: no room for the contact state; contacts are not reported");
    return nullptr;
  }
  return state;
}

PhysicsContacts* ContactState(Frame& frame) {
  PhysicsContacts* state = frame.GetSingleton<PhysicsContacts>();
  return state != nullptr ? state : NewContactState(frame);
}

// Puts a body whose broad sphere (of `radius`) has left the world box back at the nearest point
// inside; true when it had to.
bool KeepInWorld(Frame& frame, EntityHandle entity, SimBody& body, SimTransform& transform, const SimCollider* collider,
                 SimFixed radius, const PhysicsSettings& settings) {
  // Where the collider's centre is now (its shape's, as SimCollider::InWorld places it).
  const SimVector3 center =
      collider != nullptr ? transform.position + collider->TurnedCenter(transform.rotation) : transform.position;
  const auto inside = [&](SimFixed at, SimFixed low, SimFixed high, SimFixed& velocity) {
    low += radius;
    high -= radius;
    if (low > high) low = high = (low + high) / 2;
    if (at < low) {
      velocity = SimFixed::Max(velocity, SimFixed::kZero);
      return low;
    }
    if (at > high) {
      velocity = SimFixed::Min(velocity, SimFixed::kZero);
      return high;
    }
    return at;
  };
  const SimVector3 put{inside(center.x, settings.worldMin.x, settings.worldMax.x, body.velocity.x),
                       inside(center.y, settings.worldMin.y, settings.worldMax.y, body.velocity.y),
                       inside(center.z, settings.worldMin.z, settings.worldMax.z, body.velocity.z)};
  if (put == center) {
    return false;
  }
  transform.position += put - center;
  if (PhysicsContacts* state = ContactState(frame)) {
    ++state->bodiesPutBack;
  }
  if (frame.IsVerified()) {
    spdlog::error(
        "physics: body {} was outside the world box at ({:.3f}, {:.3f}, {:.3f}) in tick {}; put back at "
        "({:.3f}, {:.3f}, {:.3f})",
        entity.index, center.x.ToDouble(), center.y.ToDouble(), center.z.ToDouble(), frame.Tick(),
        put.x.ToDouble(), put.y.ToDouble(), put.z.ToDouble());
  }
  return true;
}

// A snapshot of the static colliders: every listed collider's entity and role and, of each static one,
// its collider and transform. While the frame's colliders Hold to the last Take, every body gets the
// blockers it got then, and every static trigger stays as it was placed then.
class StaticSnapshot {
 public:
  [[nodiscard]] bool Hold(const Frame& frame) noexcept {
    if (!taken_) {
      return false;
    }
    // The listed colliders and transforms found at the last check stay theirs while the frame's structure does.
    const bool found = frame.StructureVersion() == foundIn_;
    foundIn_ = 0;  // until every entry's is found again
    if (!found && !Find(frame)) {
      return false;
    }
    if (!colliders_.Same() || !transforms_.Same()) {
      return false;
    }
    foundIn_ = frame.StructureVersion();
    return true;
  }
  // False (and nothing held) when the frame's colliders cannot be listed or do not fit.
  bool Take(const Frame& frame) noexcept {
    ++generation_;
    foundIn_ = 0;
    std::span<const physics::ListedCollider> listed;
    taken_ = physics::ListColliders(frame, listed) && listed.size() <= listed_.size();
    count_ = taken_ ? listed.size() : 0;
    staticCount_ = 0;
    colliders_.Clear();
    transforms_.Clear();
    const int placedBy = frame.TypeIndex<SimTransform>();
    for (std::size_t i = 0; i < count_; ++i) {
      const physics::ListedCollider& item = listed[i];
      listed_[i] = {item.entity, item.moving};
      if (item.moving) {
        continue;
      }
      statics_[staticCount_++] = static_cast<std::uint32_t>(i);
      colliders_.Keep(item.collider);
      transforms_.Keep(static_cast<const SimTransform*>(frame.GetComponentRaw(item.entity, placedBy)));
    }
    return taken_;
  }
  // Moves on with every Take: what was found under an earlier one no longer holds.
  [[nodiscard]] std::uint64_t Generation() const noexcept { return generation_; }

 private:
  struct Listed {
    EntityHandle entity;
    bool moving;
  };
  // Whether the frame lists the colliders of the snapshot, each static one with a transform as it had
  // one; finds their places in the frame.
  bool Find(const Frame& frame) noexcept {
    std::span<const physics::ListedCollider> listed;
    if (!physics::ListColliders(frame, listed) || listed.size() != count_) {
      return false;
    }
    for (std::size_t i = 0; i < count_; ++i) {
      if (listed_[i].entity != listed[i].entity || listed_[i].moving != listed[i].moving) {
        return false;
      }
    }
    const int placedBy = frame.TypeIndex<SimTransform>();
    for (std::size_t i = 0; i < staticCount_; ++i) {
      const physics::ListedCollider& item = listed[statics_[i]];
      const auto* at = static_cast<const SimTransform*>(frame.GetComponentRaw(item.entity, placedBy));
      if ((at != nullptr) != transforms_.Has(i)) {
        return false;
      }
      colliders_.Move(i, item.collider);
      transforms_.Move(i, at);
    }
    return true;
  }

  std::array<Listed, 64> listed_{};
  // The static colliders by their places in the list, with their colliders and transforms (none when
  // it had none) as taken, found where they are while the structure is foundIn_'s. Triggers and
  // switched-off ones too, so that the trigger walk may trust its static triggers while they hold.
  std::array<std::uint32_t, 64> statics_{};
  physics::KeptCopies<SimCollider, 64> colliders_;
  physics::KeptCopies<SimTransform, 64> transforms_;
  std::size_t count_ = 0;
  std::size_t staticCount_ = 0;
  bool taken_ = false;
  std::uint64_t generation_ = 0;
  std::uint64_t foundIn_ = 0;  // the frame's structure version every `in` and `at` hold for; 0 = none
};

// What every body's step reads besides its own components and the static colliders.
struct StepWorld {
  SimFixed dt;
  SimVector3 gravity;
  SimVector3 worldMin;  // zero when the world is unbounded
  SimVector3 worldMax;
};

// A body's last steps, kept per thread outside the frame for the world they were taken in: the
// step is a function of its inputs and the static colliders, so a body that starts a tick as it
// started one of the last two (at rest, in a bounce too small to leave the ground, or held in place
// by the game) gets the same body, transform and collisions again without the step. A result is
// kept from the second step with the same inputs on, and trusted only while the static colliders
// hold to the snapshot it was found over.
struct RepeatedStep {
  // The inputs: a none entity matches no body.
  EntityHandle entity;
  bool hasCollider = false;
  SimTransform startTransform{};
  SimBody startBody{};
  SimCollider collider{};  // zero bytes without one
  bool known = false;            // the result below is the step's for these inputs
  std::uint64_t generation = 0;  // of the static colliders it was found over
  SimBody body{};
  SimTransform transform{};
  std::array<Contact, 4> calls{};
  std::size_t callCount = 0;

  // The transform first: it differs while a body moves.
  [[nodiscard]] bool StartsAs(EntityHandle e, const SimBody& b, const SimTransform& t, const SimCollider* c) const noexcept {
    return entity == e && hasCollider == (c != nullptr) && SameBytes<true>(startTransform, t) &&
           SameBytes<true>(startBody, b) && (c == nullptr || SameBytes<true>(collider, *c));
  }
};
struct RecentSteps {
  std::array<RepeatedStep, 2> steps{};
  std::size_t older = 0;  // the one a new step replaces
  std::size_t next = 0;   // the one tried first: a body in a two-tick cycle starts as the other one did

  [[nodiscard]] RepeatedStep* Find(EntityHandle e, const SimBody& b, const SimTransform& t, const SimCollider* c) noexcept {
    for (std::size_t i : {next, 1 - next}) {
      if (steps[i].StartsAs(e, b, t, c)) {
        next = 1 - i;
        return &steps[i];
      }
    }
    return nullptr;
  }
  // Keeps the inputs of a new step in place of the older one.
  RepeatedStep& Keep(EntityHandle e, const SimBody& b, const SimTransform& t, const SimCollider* c) noexcept {
    RepeatedStep& step = steps[older];
    step.entity = e;
    step.hasCollider = c != nullptr;
    step.startTransform = t;
    step.startBody = b;
    step.collider = c != nullptr ? *c : SimCollider{};
    next = 1 - older;
    older = 1 - older;
    return step;
  }
};

// The frame's bodies in entity order with their transforms and colliders, found again only when the
// frame's structure version moves; none (false) when there are more than the list holds.
class BodyList {
 public:
  struct Item {
    EntityHandle entity;
    SimBody* body;
    SimTransform* transform;
    const SimCollider* collider;
  };

  bool Update(Frame& frame) noexcept {
    if (frame.StructureVersion() == version_) {
      return true;
    }
    version_ = 0;
    count_ = 0;
    if (frame.ComponentCount<SimBody>() > items_.size()) {
      return false;
    }
    ForEachWith<SimBody, SimTransform>(frame, [&](EntityHandle entity, SimBody* body, SimTransform* transform) {
      items_[count_++] = Item{entity, body, transform, frame.GetComponent<SimCollider>(entity)};
    });
    version_ = frame.StructureVersion();
    return true;
  }
  [[nodiscard]] std::span<const Item> Items() const noexcept { return {items_.data(), count_}; }

 private:
  std::array<Item, 64> items_{};
  std::size_t count_ = 0;
  std::uint64_t version_ = 0;  // the frame's structure version the items hold for; 0 = none
};

// Whether a collider meets triggers (is one, or moves): most are static walls.
bool MeetsTriggers(const SimCollider& collider, bool moving) noexcept {
  return collider.IsEnabled() && (static_cast<bool>(collider.isTrigger) || moving);
}

// The overlap of a trigger and a mover: only pairs whose bounds touch get the exact test.
bool Meet(const physics::Placement& trigger, const physics::Placement& mover) noexcept {
  return trigger.bounds.Touches(mover.bounds) && Overlaps(trigger.shape, mover.shape);
}

// The colliders that meet triggers, in entity order: one set of the triggers, one of the dynamic
// and kinematic colliders, with their placements. Scratch kept per thread: only the first `count`
// are read.
struct OverlapSet {
  std::array<EntityHandle, kMaxContacts> entities;
  std::array<physics::Placement, kMaxContacts> placed;
  std::size_t count = 0;
};

// What the trigger walk keeps of the listed colliders that have a transform, in entity order, while
// the frame's structure version holds: where the collider and its transform are, and its last
// placement, while the bytes it was made from do (a static trigger's for good, a mover's until it
// moves). The walk then neither lists the colliders nor looks a transform up, and a mover that
// stayed where it was meets the triggers it met, while they stay too, without a test.
class ListedPlacements {
 public:
  static constexpr std::size_t kCapacity = 128;
  using Triggers = std::bitset<kCapacity>;  // by place among the walk's triggers
  struct Item {
    EntityHandle entity;
    const SimCollider* collider;
    const SimTransform* at;
    bool moving;
    physics::CachedPlacement placement;
    std::uint64_t made = 0;  // the placement's makings: the placement holds while this does
    // A mover's: the triggers its placement of makings metMade met in round metIn.
    Triggers met;
    std::uint64_t metIn = 0;
    std::uint64_t metMade = 0;
  };

  // False when the colliders cannot be listed or there are more than it holds.
  bool Update(const Frame& frame) noexcept {
    if (frame.StructureVersion() == version_) {
      return true;
    }
    version_ = 0;
    count_ = 0;
    staticsSeenIn_ = 0;
    std::span<const physics::ListedCollider> listed;
    if (!physics::ListColliders(frame, listed) || listed.size() > items_.size()) {
      return false;
    }
    const int placedBy = frame.TypeIndex<SimTransform>();
    for (const physics::ListedCollider& item : listed) {
      const auto* at = static_cast<const SimTransform*>(frame.GetComponentRaw(item.entity, placedBy));
      if (at == nullptr) {
        continue;  // placed nowhere: it meets nothing
      }
      // The placement stays, and what it met: both are checked against the bytes it was made from.
      Item& kept = items_[count_++];
      kept.entity = item.entity;
      kept.collider = item.collider;
      kept.at = at;
      kept.moving = item.moving;
    }
    version_ = frame.StructureVersion();
    return true;
  }

  // Adds the overlaps in pair order (trigger, then mover, both in entity order), as many as the list
  // has room for; returns how many did not fit. staticsHeldIn: the generation of the StaticSnapshot
  // that the frame's static colliders hold to, or 0 when not known.
  std::size_t FindOverlaps(ContactList& contacts, std::uint64_t staticsHeldIn) noexcept {
    triggerCount_ = moverCount_ = 0;
    bool triggersChanged = false;
    // The static colliders hold the bytes the last full walk read: each static item stays as it was.
    const bool staticsKept = staticsHeldIn != 0 && staticsHeldIn == staticsSeenIn_;
    // Whether the item meets triggers.
    const auto visit = [&](Item& item) {
      if (staticsKept && !item.moving) {  // a static trigger, its placement made from these bytes
        triggersChanged |= roundTriggers_[triggerCount_] != &item;
        triggers_[triggerCount_++] = &item;
        return true;
      }
      const SimCollider& collider = *item.collider;
      if (!MeetsTriggers(collider, item.moving)) {
        return false;
      }
      const bool made = item.placement.Refresh(collider, *item.at);
      item.made += made ? 1 : 0;
      if (static_cast<bool>(collider.isTrigger)) {
        // The round's triggers stay while each place holds the same one, not made again.
        triggersChanged |= made || roundTriggers_[triggerCount_] != &item;
        triggers_[triggerCount_++] = &item;
      } else {
        movers_[moverCount_++] = &item;
      }
      return true;
    };
    if (staticsKept) {
      for (Item* item : std::span(walked_.data(), walkedCount_)) {
        visit(*item);
      }
    } else {
      walkedCount_ = 0;
      for (Item& item : std::span(items_.data(), count_)) {
        if (visit(item) || item.moving) {
          walked_[walkedCount_++] = &item;
        }
      }
    }
    if (triggersChanged || triggerCount_ != roundCount_) {
      ++round_;
      roundCount_ = triggerCount_;
      std::copy_n(triggers_.begin(), triggerCount_, roundTriggers_.begin());
    }
    std::size_t meetingCount = 0;
    for (Item* mover : std::span(movers_.data(), moverCount_)) {
      if (mover->metIn != round_ || mover->metMade != mover->made) {
        Triggers met;
        for (std::size_t t = 0; t < triggerCount_; ++t) {
          if (Meet(triggers_[t]->placement.Placed(), mover->placement.Placed())) {
            met.set(t);
          }
        }
        mover->met = met;
        mover->metIn = round_;
        mover->metMade = mover->made;
      }
      if (mover->met.any()) {
        meeting_[meetingCount++] = mover;
      }
    }
    std::size_t lost = 0;
    for (std::size_t t = 0; meetingCount > 0 && t < triggerCount_; ++t) {
      for (const Item* mover : std::span(meeting_.data(), meetingCount)) {
        if (mover->met[t] && !contacts.AddTrigger(triggers_[t]->entity, mover->entity)) {
          ++lost;
        }
      }
    }
    staticsSeenIn_ = staticsHeldIn;
    return lost;
  }

 private:
  std::array<Item, kCapacity> items_{};
  std::size_t count_ = 0;
  std::uint64_t version_ = 0;  // the frame's structure version the items hold for; 0 = none
  // This walk's triggers and movers, and the movers that meet any trigger: scratch.
  std::array<Item*, kCapacity> triggers_{};
  std::array<Item*, kCapacity> movers_{};
  std::array<const Item*, kCapacity> meeting_{};
  std::size_t triggerCount_ = 0;
  std::size_t moverCount_ = 0;
  // The triggers of round_: a round lasts while they stay, none of them made again.
  std::array<const Item*, kCapacity> roundTriggers_{};
  std::size_t roundCount_ = 0;
  std::uint64_t round_ = 0;
  // The StaticSnapshot generation the static colliders held to when the last full walk read them;
  // 0 = none. While it holds, only the moving items and the static triggers of that walk are walked.
  std::uint64_t staticsSeenIn_ = 0;
  std::array<Item*, kCapacity> walked_{};
  std::size_t walkedCount_ = 0;
};

// Adds the overlaps in pair order (trigger, then mover, both in entity order), as many as the list
// has room for.
void FindTriggerOverlaps(Frame& frame, ContactList& contacts, std::uint64_t staticsHeldIn) {
  constinit thread_local ListedPlacements kept{};
  std::size_t lost = 0;
  if (kept.Update(frame)) {
    lost = kept.FindOverlaps(contacts, staticsHeldIn);
  } else {
    constinit thread_local OverlapSet triggers{};
    constinit thread_local OverlapSet movers{};
    triggers.count = movers.count = 0;
    ForEachWith<SimCollider, SimTransform>(frame, [&](EntityHandle entity, SimCollider* collider, SimTransform* transform) {
      if (!MeetsTriggers(*collider, physics::RoleOf(frame, entity) != physics::ColliderRole::Static)) {
        return;
      }
      OverlapSet& set = static_cast<bool>(collider->isTrigger) ? triggers : movers;
      if (set.count == kMaxContacts) {
        spdlog::error("physics: more than {} {} colliders; the rest meet no trigger", kMaxContacts,
                      &set == &triggers ? "trigger" : "moving");
        return;
      }
      // A copy: PlacedShape may reuse the place for another entity.
      set.entities[set.count] = entity;
      set.placed[set.count++] = physics::PlacedShape(entity, *collider, *transform);
    });
    for (std::size_t t = 0; t < triggers.count; ++t) {
      for (std::size_t m = 0; m < movers.count; ++m) {
        if (Meet(triggers.placed[t], movers.placed[m]) && !contacts.AddTrigger(triggers.entities[t], movers.entities[m])) {
          ++lost;
        }
      }
    }
  }
  if (lost > 0) {
    spdlog::error("physics: more than {} contacts in one tick; {} trigger overlaps are not reported", kMaxContacts, lost);
  }
}

void Report(Frame& frame, const ContactPair& pair, const Contact* now, bool before) {
  if (pair.kind == ContactKind::Trigger) {
    const TriggerContact contact{pair.entity, pair.other};
    if (now == nullptr) {
      frame.Signal(&ISignalTriggerExited::TriggerExited, contact);
    } else if (before) {
      frame.Signal(&ISignalTriggerStaying::TriggerStaying, contact);
    } else {
      frame.Signal(&ISignalTriggerEntered::TriggerEntered, contact);
    }
    return;
  }
  CollisionContact contact{pair.entity, pair.other, {}, {}};
  if (now == nullptr) {
    frame.Signal(&ISignalCollisionExited::CollisionExited, contact);
    return;
  }
  contact.point = now->point;
  contact.normal = now->normal;
  if (before) {
    frame.Signal(&ISignalCollisionStaying::CollisionStaying, contact);
  } else {
    frame.Signal(&ISignalCollisionEntered::CollisionEntered, contact);
  }
}

// Stores this tick's pairs, then raises enter / stay / exit in pair order: both lists are sorted,
// so one merge finds each pair's state (the same pairs as last tick all stay, and are stored as
// they are). The old pairs are copied out first, so handlers may change the frame freely.
void ReportContacts(Frame& frame, ContactList& now) {
  PhysicsContacts* state = ContactState(frame);
  if (state == nullptr) {
    return;
  }
  now.Sort();
  HeapListView<ContactPair> stored = frame.ResolveList(state->pairs);
  bool unchanged = stored.Count() == now.Count();
  for (std::uint32_t i = 0; unchanged && i < stored.Count(); ++i) {
    unchanged = SameBytes(stored[i], now[i].pair);
  }
  if (unchanged) {
    // The pairs of last tick again, all of live entities (this tick's are): each one stays.
    for (std::size_t n = 0; n < now.Count(); ++n) {
      Report(frame, now[n].pair, &now[n], true);
    }
    return;
  }
  // Scratch kept per thread: only the first beforeCount entries are read.
  constinit thread_local std::array<ContactPair, kMaxContacts> before{};
  std::size_t beforeCount = 0;
  for (std::uint32_t i = 0; i < stored.Count(); ++i) {
    const ContactPair& pair = stored[i];
    if (beforeCount < before.size() && frame.Exists(pair.entity) && frame.Exists(pair.other)) {
      before[beforeCount++] = pair;
    }
  }
  stored.Clear();
  for (std::size_t i = 0; i < now.Count(); ++i) {
    if (!stored.Add(now[i].pair)) {
      spdlog::error("physics: frame heap full; contact pairs are lost");
      break;
    }
  }
  std::size_t b = 0;
  std::size_t n = 0;
  while (b < beforeCount || n < now.Count()) {
    const bool takeNow = b == beforeCount || (n < now.Count() && KeyOf(now[n].pair) <= KeyOf(before[b]));
    if (!takeNow) {
      Report(frame, before[b++], nullptr, true);
      continue;
    }
    const bool wasThere = b < beforeCount && KeyOf(now[n].pair) == KeyOf(before[b]);
    Report(frame, now[n].pair, &now[n], wasThere);
    b += wasThere ? 1 : 0;
    ++n;
  }
}

}  // namespace

void PhysicsContacts::ClearPointers(Frame& frame) noexcept { frame.FreeList(pairs); }

void PhysicsStepSystem::Update(Frame& frame) {
  if (frame.Assets() != settingsFrom_) {
    settingsFrom_ = frame.Assets();
    settings_ = PhysicsSettings::Of(frame);
  }
  const PhysicsSettings* settings = settings_;
  const bool bounded = settings != nullptr && settings->Bounded();
  StepWorld world{frame.DeltaTime(), settings != nullptr ? settings->gravity : SimVector3::kZero, {}, {}};
  if (bounded) {
    world.worldMin = settings->worldMin;
    world.worldMax = settings->worldMax;
  }
  constinit thread_local ContactList contacts{};
  contacts.Clear();
  constinit thread_local StaticSnapshot statics{};
  constinit thread_local std::array<RecentSteps, 4> recent{};  // by entity slot
  constinit thread_local StepWorld recentWorld{};               // the world of the recent steps
  constinit thread_local Gravity gravity{};                     // its pull and length
  if (!SameBytes(world, recentWorld)) {
    recentWorld = world;
    recent = {};
    gravity = {world.gravity, world.gravity.Magnitude()};
  }
  // Whether the static colliders hold, checked at most once in this update: no step changes them.
  std::optional<bool> staticsHold;
  const auto hold = [&] {
    if (!staticsHold) {
      staticsHold = statics.Hold(frame);
    }
    return *staticsHold;
  };
  const auto step = [&](EntityHandle entity, SimBody& body, SimTransform& transform, const SimCollider* collider) {
    if (!body.IsEnabled()) {
      return;
    }
    contacts.BeginBody();
    RecentSteps& steps = recent[entity.index % recent.size()];
    RepeatedStep* const found = steps.Find(entity, body, transform, collider);
    if (found != nullptr && found->known && found->generation == statics.Generation() && hold()) {
      body = found->body;
      transform = found->transform;
      contacts.RepeatCollisions({found->calls.data(), found->callCount});
      return;
    }
    RepeatedStep& last = found != nullptr ? *found : steps.Keep(entity, body, transform, collider);
    // Its broad radius, unlike its centre, does not change with the step.
    const WorldShape start = collider != nullptr ? collider->InWorld(transform) : WorldShape{};
    StepBody(frame, entity, body, transform, collider, start, gravity, contacts);
    // A put-back is logged and counted in the frame: such a step is always taken in full.
    const bool putBack = bounded && KeepInWorld(frame, entity, body, transform, collider, start.BroadRadius(), *settings);
    std::span<const Contact> calls;
    last.known = found != nullptr && !putBack && contacts.BodyCalls(calls) &&
                 (hold() || (staticsHold = statics.Take(frame)).value());
    if (last.known) {
      last.generation = statics.Generation();
      last.body = body;
      last.transform = transform;
      std::copy(calls.begin(), calls.end(), last.calls.begin());
      last.callCount = calls.size();
    }
  };
  constinit thread_local BodyList bodies{};
  if (bodies.Update(frame)) {
    for (const BodyList::Item& item : bodies.Items()) {
      step(item.entity, *item.body, *item.transform, item.collider);
    }
  } else {
    ForEachWith<SimBody, SimTransform>(frame, [&](EntityHandle entity, SimBody* body, SimTransform* transform) {
      step(entity, *body, *transform, frame.GetComponent<SimCollider>(entity));
    });
  }
  // No step changes a static collider: those held to the snapshot during the steps hold to it still.
  FindTriggerOverlaps(frame, contacts, staticsHold.value_or(false) ? statics.Generation() : 0);
  ReportContacts(frame, contacts);
}

void RegisterPhysicsComponents(ComponentRegistry& registry) {
  registry.Register<SimCollider>("SimCollider");
  registry.Register<SimBody>("SimBody");
  registry.Register<CharacterMover>("CharacterMover");
  registry.Register<PhysicsContacts>("PhysicsContacts", ComponentOptions{.capacity = 1, .singleton = true});
}

void RegisterPhysicsAssets(AssetTypes& types) {
  types.RegisterAsset<PhysicsSettings>(std::string(PhysicsSettings::kTypeName));
  types.RegisterPlainComponent<SimCollider>("SimCollider");
  types.RegisterPlainComponent<SimBody>("SimBody");
  types.RegisterPlainComponent<CharacterMover>("CharacterMover");
}

}  // namespace simfw
