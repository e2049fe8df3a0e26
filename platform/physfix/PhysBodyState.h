#pragma once
// A body of the world: its pose, motion and mass. Plain data, kept in the world's state and
// snapshotted bytewise (no padding, no pointers). Static bodies never move, kinematic bodies move
// by their velocity and push others without being pushed, dynamic bodies feel gravity, forces,
// drag and contacts. Mass is given, not computed from shapes; contacts change only linear velocity.
#include <cstdint>

#include "platform/physfix/PhysQuaternion.h"

namespace physfix {

enum class PhysMotion : std::uint8_t { Static, Kinematic, Dynamic };
// Stored for the scene side; a headless world has nothing to interpolate.
enum class PhysInterpolation : std::uint8_t { None, Interpolate, Extrapolate };

// Freeze flags of a body's axes (values as the scene's rigid bodies use them).
enum PhysConstraints : std::uint8_t {
  kPhysConstraintsNone = 0,
  kPhysFreezePositionX = 2,
  kPhysFreezePositionY = 4,
  kPhysFreezePositionZ = 8,
  kPhysFreezePosition = 14,
  kPhysFreezeRotationX = 16,
  kPhysFreezeRotationY = 32,
  kPhysFreezeRotationZ = 64,
  kPhysFreezeRotation = 112,
  kPhysFreezeAll = 126,
};

struct PhysBodyDef {
  PhysMotion motion = PhysMotion::Static;
  PhysVector3 position;
  PhysQuaternion rotation;
  PhysFixed mass = PhysFixed::kOne;
  PhysFixed drag;
  PhysFixed angularDrag = PhysFixed::FromRatio(5, 100);
  bool useGravity = true;
  std::uint8_t constraints = kPhysConstraintsNone;
  PhysInterpolation interpolation = PhysInterpolation::None;
};

struct PhysBodyState {
  PhysVector3 position;
  PhysQuaternion rotation;
  PhysVector3 velocity;
  PhysVector3 angularVelocity;  // radians per second
  PhysVector3 force;            // accumulated by AddForce, applied and cleared by the next step
  PhysFixed mass;
  PhysFixed inverseMass;  // 0 unless dynamic
  PhysFixed drag;
  PhysFixed angularDrag;
  std::uint32_t generation = 0;
  PhysMotion motion = PhysMotion::Static;
  std::uint8_t flags = 0;
  std::uint8_t constraints = 0;
  PhysInterpolation interpolation = PhysInterpolation::None;

  static constexpr std::uint8_t kAlive = 1, kUseGravity = 2, kEnabled = 4, kKnownFlags = 7;

  [[nodiscard]] constexpr bool IsAlive() const noexcept { return (flags & kAlive) != 0; }
  [[nodiscard]] constexpr bool IsEnabled() const noexcept { return (flags & kEnabled) != 0; }
  [[nodiscard]] constexpr bool UsesGravity() const noexcept { return (flags & kUseGravity) != 0; }
  [[nodiscard]] constexpr bool IsDynamic() const noexcept { return motion == PhysMotion::Dynamic; }
  // Moves this step: alive, enabled and not static.
  [[nodiscard]] constexpr bool Moves() const noexcept { return IsAlive() && IsEnabled() && motion != PhysMotion::Static; }
  constexpr void SetFlag(std::uint8_t flag, bool on) noexcept { flags = on ? (flags | flag) : (flags & ~flag); }
  constexpr void SetEnabled(bool on) noexcept { SetFlag(kEnabled, on); }
  constexpr void SetUseGravity(bool on) noexcept { SetFlag(kUseGravity, on); }
  // Keeps the inverse mass in step; a mass of 0 or less counts as infinite.
  constexpr void SetMass(PhysFixed value) noexcept {
    mass = value;
    inverseMass = motion == PhysMotion::Dynamic && value.raw > 0 ? PhysFixed::kOne / value : PhysFixed::kZero;
  }
  constexpr void SetMotion(PhysMotion value) noexcept {
    motion = value;
    SetMass(mass);
  }
  constexpr void AddForce(const PhysVector3& f) noexcept { force += f; }

  // The settings of a definition (not the pose); the state's flags other than gravity stay.
  constexpr void Assign(const PhysBodyDef& def) noexcept {
    drag = def.drag;
    angularDrag = def.angularDrag;
    constraints = def.constraints & kPhysFreezeAll;
    interpolation = def.interpolation;
    SetUseGravity(def.useGravity);
    motion = def.motion;
    SetMass(def.mass);
  }
  [[nodiscard]] constexpr PhysBodyDef ToDef() const noexcept {
    return {motion, position, rotation, mass, drag, angularDrag, UsesGravity(), constraints, interpolation};
  }
};

}  // namespace physfix
