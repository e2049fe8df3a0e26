#pragma once
// A dragged view over a larger content rectangle. Dragging moves the content's anchored position
// by the pointer's movement (in the viewport's local units) on the enabled axes. The movement type
// keeps the content covering the viewport (content smaller than the viewport sits at its pivot
// side): Clamped at once, Elastic with a rubber band while dragged and a spring back
// (Elasticity seconds, about) once let go; Unrestricted not at all.
// Each LateUpdate measures the velocity while dragging (content units per second, smoothed) and,
// with Inertia, lets the content coast on after the drag, its velocity falling to
// DecelerationRate of itself per second and stopping below 1 unit per second. Scrolling runs on
// unscaled time. NormalizedPosition: 0 is left / bottom, 1 is right / top.
#include "platform/ui/Event.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBehaviour.h"

namespace ui {

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public UIBehaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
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
  [[nodiscard]] float Elasticity() const noexcept { return elasticity_; }
  void SetElasticity(float seconds) noexcept { elasticity_ = seconds; }
  [[nodiscard]] bool Inertia() const noexcept { return inertia_; }
  void SetInertia(bool value) noexcept { inertia_ = value; }
  [[nodiscard]] float DecelerationRate() const noexcept { return decelerationRate_; }
  void SetDecelerationRate(float rate) noexcept { decelerationRate_ = rate; }
  [[nodiscard]] Vector2 Velocity() const noexcept { return velocity_; }
  void SetVelocity(Vector2 velocity) noexcept { velocity_ = velocity; }
  void StopMovement() noexcept { velocity_ = {}; }
  [[nodiscard]] bool IsDragging() const noexcept { return dragging_; }

  [[nodiscard]] Vector2 NormalizedPosition() const noexcept;
  void SetNormalizedPosition(Vector2 value);
  // One axis only; the other keeps its place.
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedAxis(&Vector2::x, value); }
  void SetVerticalNormalizedPosition(float value) { SetNormalizedAxis(&Vector2::y, value); }

  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;

  // "horizontal", "vertical", "movementType" (0 unrestricted, 1 elastic, 2 clamped), "elasticity",
  // "inertia", "decelerationRate".
  void ReadProperties(const engine::PropertyMap& p) override;

 protected:
  void LateUpdate() override;

 private:
  struct Bounds {
    Vector2 min, max;
  };
  [[nodiscard]] Bounds ContentBounds() const noexcept;  // in the viewport's local space
  [[nodiscard]] Bounds ViewBounds() const noexcept;
  [[nodiscard]] Vector2 PointerInViewport(Vector2 screen) const noexcept;
  // The move that brings the content, shifted by `shift`, back to cover the viewport.
  [[nodiscard]] Vector2 Overflow(Vector2 shift) const noexcept;
  void MoveContentTo(Vector2 anchored);
  void SetNormalizedAxis(float Vector2::*axis, float value);

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  bool horizontal_ = true;
  bool vertical_ = true;
  MovementType movement_ = MovementType::Clamped;
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  float decelerationRate_ = 0.135f;
  Vector2 velocity_;
  Vector2 previousPosition_;
  bool dragging_ = false;
  Vector2 pointerStart_;
  Vector2 contentStart_;
};

}  // namespace ui
