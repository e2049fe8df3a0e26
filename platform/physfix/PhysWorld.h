#pragma once
// PhysWorld: the deterministic physics world of the frame-sync path. Its whole state is plain data
// (body and collider slots, the touching pairs, the step count and the random generator), reached
// by value ids and saved / restored as bytes.
//
// One step (Step), in this fixed order, everything in slot order:
//   1. dynamic bodies: gravity, accumulated forces and drag change the velocity; frozen axes are
//      zeroed; forces are cleared;
//   2. contacts: every pair of enabled colliders on two bodies of which one moves, whose bounds
//      (grown by the distance both can close this step) overlap;
//   3. sequential impulses on linear velocity only: no penetration beyond the slop (deeper
//      penetration pushed out at a bounded speed; a gap may close exactly this step), Coulomb
//      friction with the mean friction of the two surfaces;
//   4. moving bodies advance by their velocities (rotation by the angular velocity);
//   5. restitution: pairs that closed faster than the bounce threshold get the mean restitution
//      of their surfaces applied to the closing speed they had before the step;
//   6. touching pairs (overlap, or a push this step) are compared with the previous step's: the
//      step's events are enter / stay / exit, in pair order.
// No floating point is used from CreateBody to Events: floats enter only through the callers'
// conversions (PhysFixed::FromFloat) at the edges.
//
// Lifetimes: pointers from Body / Collider stay valid until the next create, Clear or restore.
// Events stay valid until the next step, Clear or restore. Main thread only.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/physfix/PhysBodyState.h"
#include "platform/physfix/PhysColliderState.h"
#include "platform/physfix/PhysConfig.h"
#include "platform/physfix/PhysGeometry.h"
#include "platform/physfix/PhysId.h"
#include "platform/physfix/PhysRandom.h"

namespace physfix {

enum class PhysContactKind : std::uint8_t { Enter, Stay, Exit };

struct PhysContactEvent {
  PhysContactKind kind = PhysContactKind::Enter;
  bool trigger = false;  // either collider is a trigger
  PhysColliderId a;
  PhysColliderId b;
  // Enter and stay only: from a to b, the point between the surfaces, velocity of b relative to a.
  PhysVector3 normal;
  PhysVector3 point;
  PhysVector3 relativeVelocity;
};

struct PhysRayHit {
  PhysColliderId collider;
  PhysVector3 point;
  PhysVector3 normal;
  PhysFixed distance;
};

enum class PhysRestoreStatus : std::uint8_t { Ok, WrongSize, WrongFormat, WrongChecksum, Inconsistent };

class PhysWorld {
 public:
  explicit PhysWorld(const PhysConfig& config = {});

  [[nodiscard]] const PhysConfig& Config() const noexcept { return config_; }
  void SetLockedTimeStep(PhysFixed seconds) noexcept { config_.lockedTimeStep = seconds; }

  // The lowest free slot is reused, so the same calls give the same ids.
  PhysBodyId CreateBody(const PhysBodyDef& def);
  // Destroys the body's colliders too. Stale ids are ignored.
  void DestroyBody(PhysBodyId id) noexcept;
  // Null for a stale body id.
  PhysColliderId CreateCollider(PhysBodyId body, const PhysColliderDef& def);
  void DestroyCollider(PhysColliderId id) noexcept;
  // Every body and collider removed; the step count and the random generator stay.
  void Clear() noexcept;

  // Null for none / stale ids.
  [[nodiscard]] PhysBodyState* Body(PhysBodyId id) noexcept;
  [[nodiscard]] const PhysBodyState* Body(PhysBodyId id) const noexcept;
  [[nodiscard]] PhysColliderState* Collider(PhysColliderId id) noexcept;
  [[nodiscard]] const PhysColliderState* Collider(PhysColliderId id) const noexcept;
  [[nodiscard]] PhysBodyId BodyOf(PhysColliderId id) const noexcept;
  [[nodiscard]] std::size_t BodyCount() const noexcept;
  [[nodiscard]] std::size_t ColliderCount() const noexcept;

  void Step();
  [[nodiscard]] std::span<const PhysContactEvent> Events() const noexcept { return events_; }
  [[nodiscard]] std::uint64_t StepCount() const noexcept { return stepCount_; }
  [[nodiscard]] PhysRandom& Random() noexcept { return random_; }

  // Nearest non-trigger collider on a layer of layerMask (bit n = layer n) crossed by the ray
  // within maxDistance; the direction need not be unit length (zero never hits). Ties go to the
  // lower collider slot; colliders the ray starts in are not hit.
  [[nodiscard]] std::optional<PhysRayHit> Raycast(const PhysVector3& origin, const PhysVector3& direction, PhysFixed maxDistance,
                                                  std::int32_t layerMask) const noexcept;

  // Snapshot bytes: little-endian, versioned, checksummed. Save fills exactly SnapshotSize() bytes
  // (a shorter buffer is a programming error). Restore validates everything first and changes
  // nothing unless it returns Ok; ids taken before the save resolve again after it.
  [[nodiscard]] std::size_t SnapshotSize() const noexcept;
  void SaveSnapshot(std::span<std::byte> out) const noexcept;
  [[nodiscard]] std::vector<std::byte> SaveSnapshot() const;
  [[nodiscard]] PhysRestoreStatus RestoreSnapshot(std::span<const std::byte> bytes);

 private:
  struct Pair {
    std::uint32_t a = 0;  // collider slots, a < b
    std::uint32_t b = 0;
    friend constexpr bool operator==(Pair, Pair) noexcept = default;
    friend constexpr auto operator<=>(Pair, Pair) noexcept = default;
  };
  struct Contact {
    std::uint32_t colliderA = 0;
    std::uint32_t colliderB = 0;
    std::uint32_t bodyA = 0;
    std::uint32_t bodyB = 0;
    PhysContactGeometry geometry;
    PhysFixed mass;  // effective mass along any direction (linear only)
    PhysFixed friction;
    PhysFixed restitution;
    PhysFixed closingSpeed;  // normal speed of b relative to a before the solve
    PhysFixed normalImpulse;
    PhysVector3 frictionImpulse;
    bool trigger = false;
    bool solid = false;  // pushes: no trigger and at least one dynamic body
  };
  struct PlacedShape {
    std::uint32_t collider = 0;
    PhysWorldShape shape;
    PhysBounds bounds;
  };

  void IntegrateVelocities(PhysFixed dt) noexcept;
  void FindContacts(PhysFixed dt);
  void SolveContacts(PhysFixed dt) noexcept;
  void IntegratePositions(PhysFixed dt) noexcept;
  void ApplyRestitution() noexcept;
  void UpdatePairs();
  void ApplyImpulse(const Contact& contact, const PhysVector3& impulse) noexcept;
  [[nodiscard]] PhysVector3 RelativeVelocity(const Contact& contact) const noexcept;

  PhysConfig config_;
  // State (snapshotted).
  std::vector<PhysBodyState> bodies_;
  std::vector<PhysColliderState> colliders_;
  std::vector<Pair> touching_;
  std::uint64_t stepCount_ = 0;
  PhysRandom random_;
  // Scratch of one step, reused so steady stepping allocates nothing.
  std::vector<PlacedShape> shapes_;
  std::vector<Contact> contacts_;
  std::vector<std::uint32_t> nowTouching_;  // indices into contacts_
  std::vector<PhysContactEvent> events_;
  std::vector<PhysFixed> reach_;  // per body: distance it can travel this step
};

}  // namespace physfix
