#pragma once
// A collider's placement kept with the bytes it was made from, for the scene's walks that place the same
// colliders again and again.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/simfw/frame/SimTransform.h"
#include "platform/simfw/physics/PhysicsScene.h"
#include "platform/simfw/physics/SimCollider.h"

namespace simfw::physics {

// A placement and the bytes it was made from: the transform's, and of the collider only its kind and
// the fields its shape is made of (centre, half extents, radius, height), so a change of layer, flags or
// material keeps it. Made again only when those bytes differ, and then, for the same shape, only moved
// and turned.
class CachedPlacement {
 public:
  // Whether the placement had to be made again.
  bool Refresh(const SimCollider& collider, const SimTransform& transform) noexcept {
    const Pair fields = FieldsDiffer(collider);
    if (None(fields | TransformOrKindDiffers(collider, transform))) {
      return false;
    }
    Make(collider, transform, None(fields));
    return true;
  }
  const Placement& For(const SimCollider& collider, const SimTransform& transform) noexcept {
    Refresh(collider, transform);
    return placement_;
  }
  [[nodiscard]] const Placement& Placed() const noexcept { return placement_; }
  // Made again at the next check, whatever the bytes.
  void Forget() noexcept { kept_.kind = kNone; }

 private:
  // The shape's fields lie together in the collider, from the centre to the height.
  static constexpr std::size_t kShapeFrom = offsetof(SimCollider, center);
  static constexpr std::size_t kShapeBytes = offsetof(SimCollider, height) + sizeof(SimFixed) - kShapeFrom;
  static_assert(kShapeBytes == 2 * sizeof(SimVector3) + 2 * sizeof(SimFixed), "only the shape's fields between");
  // A kind no collider's 32 bits widen to: kept until the first placement, and after Forget.
  static constexpr std::uint64_t kNone = std::uint64_t{1} << 32;

  using Pair = std::uint64_t __attribute__((vector_size(16)));
  // The transform's whole pairs of words; its last word and the collider's kind make one more.
  static constexpr std::size_t kTransformPairs = sizeof(SimTransform) / sizeof(Pair) * sizeof(Pair);
  static_assert(sizeof(SimTransform) - kTransformPairs == sizeof(std::uint64_t));

  [[nodiscard, gnu::always_inline]] static Pair Load(const void* at) noexcept {
    Pair p;
    std::memcpy(&p, at, sizeof p);
    return p;
  }
  [[nodiscard, gnu::always_inline]] static std::uint64_t Word(const void* at) noexcept {
    std::uint64_t w;
    std::memcpy(&w, at, sizeof w);
    return w;
  }
  [[nodiscard, gnu::always_inline]] static const std::byte* Bytes(const void* at) noexcept {
    return static_cast<const std::byte*>(at);
  }
  [[nodiscard]] static std::uint64_t KindOf(const SimCollider& collider) noexcept {
    std::uint32_t kind;
    std::memcpy(&kind, &collider.shape, sizeof kind);
    return kind;
  }

  // The xor of kBytes (whole pairs) at x and y folded into one pair: zero when they agree.
  template <std::size_t kBytes>
  [[nodiscard, gnu::always_inline]] static Pair Differ(const void* x, const void* y) noexcept {
    static_assert(kBytes % sizeof(Pair) == 0);
    Pair all{};
    for (std::size_t at = 0; at < kBytes; at += sizeof(Pair)) {
      all |= Load(Bytes(x) + at) ^ Load(Bytes(y) + at);
    }
    return all;
  }

  [[nodiscard, gnu::always_inline]] static bool None(Pair d) noexcept { return (d[0] | d[1]) == 0; }

  // The shape's fields against the kept ones: zero when they agree.
  [[nodiscard, gnu::always_inline]] Pair FieldsDiffer(const SimCollider& collider) const noexcept {
    return Differ<kShapeBytes>(kept_.shape, Bytes(&collider) + kShapeFrom);
  }
  // The transform and the kind against the kept ones, the kind in one pair with the transform's last
  // word: zero when they agree. A kept kNone never does.
  [[nodiscard, gnu::always_inline]] Pair TransformOrKindDiffers(const SimCollider& collider,
                                                               const SimTransform& transform) const noexcept {
    const Pair tail{Word(Bytes(&transform) + kTransformPairs), KindOf(collider)};
    return Differ<kTransformPairs>(&kept_.transform, &transform) | (tail ^ Load(Bytes(&kept_) + kTransformPairs));
  }

  // Out of line: the checks above stay small where they are inlined. sameFields: FieldsDiffer found none.
  [[gnu::noinline]] void Make(const SimCollider& collider, const SimTransform& transform, bool sameFields) noexcept {
    kept_.transform = transform;
    WorldShape& shape = placement_.shape;
    if (sameFields && kept_.kind == KindOf(collider)) {
      // The shape makers keep the centre and the rotation they are given (a sphere none) and derive
      // the rest from the collider alone; the bounds' reach mostly holds as well.
      const bool sameReach = BroadBox::Reach::SameTurned(shape, transform.rotation);
      shape.center = transform.position + collider.TurnedCenter(transform.rotation);
      if (shape.kind != ColliderShape::Sphere) {
        shape.rotation = transform.rotation;
      }
      if (!sameReach) {
        reach_ = BroadBox::Reach::Of(shape);
      }
    } else {
      kept_.kind = KindOf(collider);
      std::memcpy(kept_.shape, Bytes(&collider) + kShapeFrom, kShapeBytes);
      shape = collider.InWorld(transform);
      reach_ = BroadBox::Reach::Of(shape);
    }
    placement_.bounds = reach_.At(shape.center);
  }

  // Packed and 16-aligned: the checks read whole pairs of words straight from memory.
  struct alignas(16) Kept {
    SimTransform transform;
    std::uint64_t kind = kNone;  // the collider's shape kind widened, or kNone
    std::byte shape[kShapeBytes];
  } kept_{};
  static_assert(offsetof(Kept, kind) == kTransformPairs + sizeof(std::uint64_t) && offsetof(Kept, shape) % sizeof(Pair) == 0);
  Placement placement_{};
  BroadBox::Reach reach_;  // of the placed shape: its bounds are reach_.At(its centre)
};

}  // namespace simfw::physics
