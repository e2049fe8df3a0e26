#pragma once
// A collider of the world: one shape attached to a body, offset by a centre in the body's space and
// turned with it. Plain data in the world's state, snapshotted bytewise. Triggers report overlaps
// and never push. Capsules stand along the body's Y axis; `length` is half their full height
// (caps included), so a capsule whose length does not exceed its radius is a sphere.
#include <cstdint>

#include "platform/physfix/PhysVector3.h"

namespace physfix {

enum class PhysShape : std::uint8_t { Sphere, Box, Capsule };

// Friction and bounciness of a surface; a contact uses the mean of its two surfaces.
struct PhysSurface {
  PhysFixed friction = PhysFixed::FromRatio(6, 10);
  PhysFixed restitution;
};

struct PhysColliderDef {
  PhysShape shape = PhysShape::Sphere;
  PhysVector3 center;
  PhysFixed radius = PhysFixed::kHalf;  // sphere, capsule
  PhysFixed length = PhysFixed::kOne;   // capsule: half the full height
  PhysVector3 size = PhysVector3::kOne;  // box: full size
  PhysSurface surface;
  bool isTrigger = false;
  std::uint8_t layer = 0;  // 0 .. 31, tested against ray layer masks
};

struct PhysColliderState {
  PhysVector3 center;
  PhysVector3 size;  // box: full size; sphere: x radius; capsule: x radius, y length
  PhysSurface surface;
  std::uint32_t generation = 0;
  std::uint32_t body = 0;  // slot index of the owning body
  PhysShape shape = PhysShape::Sphere;
  std::uint8_t flags = 0;
  std::uint8_t layer = 0;
  std::uint8_t reserved = 0;
  std::uint32_t reserved2 = 0;

  static constexpr std::uint8_t kAlive = 1, kTrigger = 2, kEnabled = 4, kKnownFlags = 7;

  [[nodiscard]] constexpr bool IsAlive() const noexcept { return (flags & kAlive) != 0; }
  [[nodiscard]] constexpr bool IsTrigger() const noexcept { return (flags & kTrigger) != 0; }
  [[nodiscard]] constexpr bool IsEnabled() const noexcept { return (flags & kEnabled) != 0; }
  constexpr void SetFlag(std::uint8_t flag, bool on) noexcept { flags = on ? (flags | flag) : (flags & ~flag); }
  constexpr void SetTrigger(bool on) noexcept { SetFlag(kTrigger, on); }
  constexpr void SetEnabled(bool on) noexcept { SetFlag(kEnabled, on); }

  // The shape, placement, surface, trigger flag and layer of a definition; the rest stays.
  constexpr void Assign(const PhysColliderDef& def) noexcept {
    shape = def.shape;
    center = def.center;
    size = def.shape == PhysShape::Box ? def.size : PhysVector3{def.radius, def.length, PhysFixed::kZero};
    surface = def.surface;
    layer = def.layer & 31;
    SetTrigger(def.isTrigger);
  }
  [[nodiscard]] constexpr PhysColliderDef ToDef() const noexcept {
    PhysColliderDef def;
    def.shape = shape;
    def.center = center;
    if (shape == PhysShape::Box) {
      def.size = size;
    } else {
      def.radius = size.x;
      def.length = size.y;
    }
    def.surface = surface;
    def.isTrigger = IsTrigger();
    def.layer = layer;
    return def;
  }
};

}  // namespace physfix
