#pragma once
// Physics queries over a frame: line casts, ray casts and sphere / box overlaps against a layer
// mask. Every collider of the mask's layers answers (static, kinematic and dynamic; triggers unless
// excluded); switched-off colliders never do. Hits come sorted by distance, then by entity; a
// segment that starts inside a collider hits it at distance 0. Results are fixed-size values: no
// allocation, at most PhysicsHits::kCapacity hits (the nearest kept).
#include <array>
#include <cstdint>
#include <optional>

#include "platform/fixed/SimQuaternion.h"
#include "platform/simfw/frame/EntityHandle.h"
#include "platform/simfw/physics/PhysicsSettings.h"

namespace simfw {

class Frame;

struct PhysicsHit {
  EntityHandle entity;
  SimVector3 point;     // casts: where the segment meets the collider; overlaps: the query centre
  SimVector3 normal;    // casts: out of the collider; overlaps: zero
  SimFixed distance;    // casts: from the start; overlaps: from the query centre to the collider
};

class PhysicsHits {
 public:
  static constexpr int kCapacity = 64;

  [[nodiscard]] int Count() const noexcept { return count_; }
  [[nodiscard]] bool Empty() const noexcept { return count_ == 0; }
  // More colliders answered than the result holds; the farthest were dropped.
  [[nodiscard]] bool Truncated() const noexcept { return truncated_; }
  [[nodiscard]] const PhysicsHit& operator[](int i) const noexcept { return hits_[static_cast<std::size_t>(i)]; }
  [[nodiscard]] const PhysicsHit* begin() const noexcept { return hits_.data(); }
  [[nodiscard]] const PhysicsHit* end() const noexcept { return hits_.data() + count_; }

  // Inserts in order (distance, then entity).
  void Add(const PhysicsHit& hit) noexcept;

 private:
  std::array<PhysicsHit, kCapacity> hits_{};
  int count_ = 0;
  bool truncated_ = false;
};

struct SimPhysics {
  [[nodiscard]] static PhysicsHits LineCastAll(Frame& frame, const SimVector3& from, const SimVector3& to,
                                               LayerMask layers, bool includeTriggers = true) noexcept;
  [[nodiscard]] static std::optional<PhysicsHit> LineCast(Frame& frame, const SimVector3& from, const SimVector3& to,
                                                          LayerMask layers, bool includeTriggers = true) noexcept;
  // From origin along direction (any length) for maxDistance.
  [[nodiscard]] static PhysicsHits RayCastAll(Frame& frame, const SimVector3& origin, const SimVector3& direction,
                                              SimFixed maxDistance, LayerMask layers, bool includeTriggers = true) noexcept;
  [[nodiscard]] static std::optional<PhysicsHit> RayCast(Frame& frame, const SimVector3& origin, const SimVector3& direction,
                                                         SimFixed maxDistance, LayerMask layers,
                                                         bool includeTriggers = true) noexcept;
  [[nodiscard]] static PhysicsHits OverlapSphere(Frame& frame, const SimVector3& center, SimFixed radius, LayerMask layers,
                                                 bool includeTriggers = true) noexcept;
  [[nodiscard]] static PhysicsHits OverlapBox(Frame& frame, const SimVector3& center, const SimVector3& halfExtents,
                                              const SimQuaternion& rotation, LayerMask layers,
                                              bool includeTriggers = true) noexcept;
};

}  // namespace simfw
