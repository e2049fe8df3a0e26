#pragma once
// Records which properties of which rectangles a layout component drives, so the rectangles can
// say who controls them (RectTransform::DrivenProperties / DrivenBy). Add marks a rectangle (the
// flags of one driver add up; another driver takes the rectangle over); Clear releases every
// rectangle this tracker marked that its driver still holds. Clearing keeps the list's storage, so
// a layout pass that clears and re-adds allocates nothing once warm. Main thread only.
#include <cstdint>
#include <vector>

#include "platform/engine/Object.h"

namespace ui {

class RectTransform;

enum class DrivenTransformProperties : std::uint32_t {
  None = 0,
  AnchoredPositionX = 1u << 0,
  AnchoredPositionY = 1u << 1,
  AnchoredPositionZ = 1u << 2,
  Rotation = 1u << 3,
  ScaleX = 1u << 4,
  ScaleY = 1u << 5,
  ScaleZ = 1u << 6,
  AnchorMinX = 1u << 7,
  AnchorMinY = 1u << 8,
  AnchorMaxX = 1u << 9,
  AnchorMaxY = 1u << 10,
  SizeDeltaX = 1u << 11,
  SizeDeltaY = 1u << 12,
  PivotX = 1u << 13,
  PivotY = 1u << 14,
  AnchoredPosition = AnchoredPositionX | AnchoredPositionY,
  Scale = ScaleX | ScaleY | ScaleZ,
  SizeDelta = SizeDeltaX | SizeDeltaY,
};

[[nodiscard]] constexpr DrivenTransformProperties operator|(DrivenTransformProperties a, DrivenTransformProperties b) noexcept {
  return static_cast<DrivenTransformProperties>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
// Whether `all` holds every flag of `some`.
[[nodiscard]] constexpr bool HasAll(DrivenTransformProperties all, DrivenTransformProperties some) noexcept {
  return (static_cast<std::uint32_t>(all) & static_cast<std::uint32_t>(some)) == static_cast<std::uint32_t>(some);
}

class DrivenRectTransformTracker {
 public:
  void Add(const engine::Object* driver, RectTransform* rect, DrivenTransformProperties properties);
  void Clear();
  [[nodiscard]] std::size_t Count() const noexcept { return rects_.size(); }

 private:
  engine::Ref<const engine::Object> driver_;
  std::vector<engine::Ref<RectTransform>> rects_;
};

}  // namespace ui
