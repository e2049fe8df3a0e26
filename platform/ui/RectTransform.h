#pragma once
// UI rectangle layout. The rectangle is placed in the parent's rectangle by anchors (fractions of
// the parent's size, 0..1) and sized by sizeDelta (added to the anchored span); pivot (0..1 of its
// own size) is the point that anchoredPosition places relative to the anchor reference point.
// Units are the parent's local units (canvas units; on an overlay canvas world units are screen
// pixels). A parent that is not a RectTransform counts as a zero-sized rectangle at its origin.
// Changing anything keeps anchoredPosition of this rectangle and of every rectangle below it; a
// rectangle whose size changes by it tells its UIBehaviours (OnRectTransformDimensionsChange) once
// everything has been placed again. Setting a value equal to the current one does nothing.
#include <array>

#include "platform/engine/GameObject.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/DrivenRectTransformTracker.h"

namespace ui {

using engine::Vector2;
using engine::Vector3;

struct Rect {
  float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
  [[nodiscard]] Vector2 Min() const noexcept { return {x, y}; }
  [[nodiscard]] Vector2 Max() const noexcept { return {x + width, y + height}; }
  [[nodiscard]] Vector2 Size() const noexcept { return {width, height}; }
  [[nodiscard]] Vector2 Center() const noexcept { return {x + width * 0.5f, y + height * 0.5f}; }
  [[nodiscard]] bool Contains(Vector2 p) const noexcept { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  friend bool operator==(const Rect&, const Rect&) noexcept = default;
};

enum class Axis { Horizontal = 0, Vertical = 1 };

class RectTransform : public engine::Transform {
 public:
  [[nodiscard]] Vector2 AnchorMin() const noexcept { return anchorMin_; }
  [[nodiscard]] Vector2 AnchorMax() const noexcept { return anchorMax_; }
  [[nodiscard]] Vector2 Pivot() const noexcept { return pivot_; }
  [[nodiscard]] Vector2 SizeDelta() const noexcept { return sizeDelta_; }
  // Pivot position relative to the anchor reference point.
  [[nodiscard]] Vector2 AnchoredPosition() const noexcept;
  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 v);
  void SetSizeDelta(Vector2 v);
  void SetAnchoredPosition(Vector2 v);
  // Sets the size along one axis keeping the anchors (sizeDelta absorbs the difference).
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Lower-left and upper-right corners relative to the anchor corners.
  [[nodiscard]] Vector2 OffsetMin() const noexcept;
  [[nodiscard]] Vector2 OffsetMax() const noexcept;
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);

  // The rectangle in its own local space (origin at the pivot).
  [[nodiscard]] Rect GetRect() const noexcept;
  // Bottom-left, top-left, top-right, bottom-right in world space.
  [[nodiscard]] std::array<Vector3, 4> GetWorldCorners() const noexcept;
  // Whether a world-space point (z ignored) falls inside the rectangle.
  [[nodiscard]] bool ContainsWorldPoint(Vector2 point) const noexcept;

  // What a layout component drives on this rectangle, and which component (none: nothing).
  [[nodiscard]] DrivenTransformProperties DrivenProperties() const noexcept {
    return drivenBy_ ? drivenProperties_ : DrivenTransformProperties::None;
  }
  [[nodiscard]] const engine::Object* DrivenBy() const noexcept { return drivenBy_.Get(); }

  // "anchorMin", "anchorMax", "pivot", "sizeDelta", "anchoredPosition".
  void ReadProperties(const engine::PropertyMap& p) override;

 private:
  friend class DrivenRectTransformTracker;
  template <class F>
  void Relayout(F&& change);
  [[nodiscard]] Vector2 AnchorReference() const noexcept;
  [[nodiscard]] Rect ParentRect() const noexcept;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100.0f, 100.0f};
  engine::Ref<const engine::Object> drivenBy_;
  DrivenTransformProperties drivenProperties_ = DrivenTransformProperties::None;
};

// A new object whose transform is a RectTransform.
engine::GameObject* CreateUIObject(std::string name, engine::Transform* parent = nullptr);

}  // namespace ui
