#pragma once
// A dragged view over a larger content rectangle. Dragging moves the content's anchored position
// by the pointer's movement (in the viewport's local units) on the enabled axes; Clamped keeps the
// content covering the viewport (content smaller than the viewport sits at its pivot side).
// NormalizedPosition: 0 is left / bottom, 1 is right / top.
#include "platform/ui/Event.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace ui {

enum class MovementType { Unrestricted, Clamped };

class ScrollRect : public engine::Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  Event<Vector2> onValueChanged;

  [[nodiscard]] RectTransform* Content() const noexcept { return content_.Get(); }
  void SetContent(RectTransform* content) noexcept { content_ = content; }
  // The viewing window; its own RectTransform when not set.
  [[nodiscard]] RectTransform* Viewport() const noexcept;
  void SetViewport(RectTransform* viewport) noexcept { viewport_ = viewport; }
  [[nodiscard]] bool Horizontal() const noexcept { return horizontal_; }
  void SetHorizontal(bool value) noexcept { horizontal_ = value; }
  [[nodiscard]] bool Vertical() const noexcept { return vertical_; }
  void SetVertical(bool value) noexcept { vertical_ = value; }
  [[nodiscard]] MovementType Movement() const noexcept { return movement_; }
  void SetMovement(MovementType type) noexcept { movement_ = type; }
  [[nodiscard]] bool IsDragging() const noexcept { return dragging_; }

  [[nodiscard]] Vector2 NormalizedPosition() const noexcept;
  void SetNormalizedPosition(Vector2 value);

  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;

 private:
  struct Bounds {
    Vector2 min, max;
  };
  [[nodiscard]] Bounds ContentBounds() const noexcept;  // in the viewport's local space
  [[nodiscard]] Bounds ViewBounds() const noexcept;
  [[nodiscard]] Vector2 PointerInViewport(Vector2 screen) const noexcept;
  void MoveContentTo(Vector2 anchored);

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  bool horizontal_ = true;
  bool vertical_ = true;
  MovementType movement_ = MovementType::Clamped;
  bool dragging_ = false;
  Vector2 pointerStart_;
  Vector2 contentStart_;
};

}  // namespace ui
