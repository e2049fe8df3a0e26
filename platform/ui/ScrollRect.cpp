/*
 * Moves a content rectangle behind a viewport in response to drags, normalized positions and its
 * own motion in LateUpdate. These paths all end in MoveContentTo, which applies the clamp and
 * raises onValueChanged if the content really moved. The limits come from Overflow, measured in
 * the viewport's local space. A drag computes its targets from the state captured in OnBeginDrag,
 * while LateUpdate turns the resulting movement into a velocity that carries on after the drag.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Time.h"

namespace ui {
namespace {

constexpr float Vector2::*kAxes[] = {&Vector2::x, &Vector2::y};

// A critically damped spring from `current` toward `target` taking about `smoothTime` seconds;
// never overshoots.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // Keeps omega finite when the elasticity is zero.
  smoothTime = std::max(1e-4f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  // Approximates exp(-x): for x = 1 it gives 1 / 2.715, about 0.368.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  const float output = target + (change + temp) * decay;
  // True when the step has crossed the target, from either side; the spring then lands on it and
  // stops.
  if ((target > current) == (output > target)) {
    velocity = 0.0f;
    return target;
  }
  return output;
}

// How far content pulled `overStretch` beyond the view's edge shows as pulled: less and less.
float RubberDelta(float overStretch, float viewSize) {
  // Guards the division below. For larger views the result approaches viewSize but stays under it.
  if (viewSize <= 0.0f) return 0.0f;
  return (1.0f - 1.0f / (std::abs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

}  // namespace

RectTransform* ScrollRect::Viewport() const noexcept {
  if (RectTransform* v = viewport_.Get()) return v;
  return dynamic_cast<RectTransform*>(GetTransform());
}

ScrollRect::Bounds ScrollRect::ViewBounds() const noexcept {
  const Rect r = Viewport()->GetRect();
  return {r.Min(), r.Max()};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const noexcept {
  // Content is used untested here and in Overflow and MoveContentTo, so callers must check it
  // first.
  RectTransform* content = content_.Get();
  RectTransform* view = Viewport();
  // Starts inverted so that the first corner replaces both limits; taking all four corners also
  // covers rotated content.
  Bounds b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
  for (const Vector3& corner : content->GetWorldCorners()) {
    const Vector3 p = view->InverseTransformPoint(corner);
    b.min = Vector2::Min(b.min, {p.x, p.y});
    b.max = Vector2::Max(b.max, {p.x, p.y});
  }
  return b;
}

Vector2 ScrollRect::PointerInViewport(Vector2 screen) const noexcept {
  const Vector3 p = Viewport()->InverseTransformPoint({screen.x, screen.y, 0});
  return {p.x, p.y};
}

// The shift is added straight to viewport-space bounds, so it must be in the viewport's units.
Vector2 ScrollRect::Overflow(Vector2 shift) const noexcept {
  const Bounds c = ContentBounds();
  const Bounds v = ViewBounds();
  const Vector2 pivot = content_->Pivot();
  Vector2 fix;
  for (float Vector2::*axis : kAxes) {
    const float cMin = c.min.*axis + shift.*axis;
    const float cSize = c.max.*axis - c.min.*axis;
    const float vMin = v.min.*axis;
    const float vSize = v.max.*axis - vMin;
    if (cSize <= vSize) {
      fix.*axis = (vMin + (vSize - cSize) * pivot.*axis) - cMin;  // sits at its pivot side
    } else if (cMin > vMin) {
      // With the view at 0..100, content at 10..210 needs -10 and content at -120..80 needs +20;
      // content that already covers the view needs nothing.
      fix.*axis = vMin - cMin;
    } else if (cMin + cSize < vMin + vSize) {
      fix.*axis = (vMin + vSize) - (cMin + cSize);
    }
  }
  return fix;
}

Vector2 ScrollRect::NormalizedPosition() const noexcept {
  if (!content_) return {};
  const Bounds c = ContentBounds();
  const Bounds v = ViewBounds();
  Vector2 result;
  for (float Vector2::*axis : kAxes) {
    const float cSize = c.max.*axis - c.min.*axis;
    const float vSize = v.max.*axis - v.min.*axis;
    // Content at -50..250 in a view at 0..100 gives 50 / 200 = 0.25. Content that fits has no
    // range, so it reads as 0 or 1.
    result.*axis = cSize <= vSize ? (v.min.*axis > c.min.*axis ? 1.0f : 0.0f) : (v.min.*axis - c.min.*axis) / (cSize - vSize);
  }
  return result;
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
  // Each axis moves separately, so changing both can raise onValueChanged twice.
  SetNormalizedAxis(&Vector2::x, value.x);
  SetNormalizedAxis(&Vector2::y, value.y);
}

void ScrollRect::SetNormalizedAxis(float Vector2::*axis, float value) {
  RectTransform* content = content_.Get();
  if (!content) return;
  const Bounds c = ContentBounds();
  const Bounds v = ViewBounds();
  const float extra = (c.max.*axis - c.min.*axis) - (v.max.*axis - v.min.*axis);
  if (extra <= 0) return;
  Vector2 anchored = content->AnchoredPosition();
  // Inverts NormalizedPosition: with 200 extra and the view starting at 0, value 0.25 puts the
  // content's low edge at -50. The value is not clamped here.
  anchored.*axis += (v.min.*axis - value * extra) - c.min.*axis;
  MoveContentTo(anchored);
}

void ScrollRect::MoveContentTo(Vector2 anchored) {
  RectTransform* content = content_.Get();
  const Vector2 before = content->AnchoredPosition();
  // Overflow measures the content where it is now, so it is given the step and not the new
  // position.
  if (movement_ == MovementType::Clamped) anchored = anchored + Overflow(anchored - before);
  content->SetAnchoredPosition(anchored);
  if (content->AnchoredPosition() != before) onValueChanged.Invoke(NormalizedPosition());
}

void ScrollRect::LateUpdate() {
  RectTransform* content = content_.Get();
  const float dt = engine::Time::UnscaledDeltaTime();
  // A zero time step would also break the division that measures the velocity.
  if (!content || dt <= 0.0f) return;
  const Vector2 position = content->AnchoredPosition();
  const Vector2 offset = movement_ == MovementType::Unrestricted ? Vector2{} : Overflow({});
  if (!dragging_ && (velocity_ != Vector2{} || offset != Vector2{})) {
    Vector2 target = position;
    for (float Vector2::*axis : kAxes) {
      float& v = velocity_.*axis;
      if (movement_ == MovementType::Elastic && offset.*axis != 0.0f) {
        // The spring takes over the coasting speed through `v`, and it runs even with inertia off.
        target.*axis = SmoothDamp(position.*axis, position.*axis + offset.*axis, v, elasticity_, dt);
      } else if (inertia_) {
        // Raising the rate to dt makes the decay independent of frame rate: two half-second steps
        // slow it as much as one full second.
        v *= std::pow(decelerationRate_, dt);
        target.*axis += v * dt;
      } else {
        v = 0.0f;
      }
      if (std::abs(v) < 1.0f) v = 0.0f;
    }
    if (movement_ == MovementType::Clamped) {
      // An axis the clamp holds back stops.
      const Vector2 fix = Overflow(target - position);
      for (float Vector2::*axis : kAxes)
        if (fix.*axis != 0.0f) velocity_.*axis = 0.0f;
    }
    // Even with no velocity this call matters when Clamped: it pulls content back after a size
    // change has uncovered the view.
    MoveContentTo(target);
  }
  if (dragging_ && inertia_) {
    const Vector2 measured = (content->AnchoredPosition() - previousPosition_) / dt;
    // At dt 0.02 a fifth of the new measurement is blended in; from 0.1 up it replaces the old
    // velocity.
    velocity_ = Vector2::LerpUnclamped(velocity_, measured, std::min(1.0f, dt * 10.0f));
  }
  // Also updated while not dragging, so a new drag does not measure movement made before it.
  previousPosition_ = content->AnchoredPosition();
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  if (!content_ || !IsActiveAndEnabled()) return;
  dragging_ = true;
  pointerStart_ = PointerInViewport(data.position);
  contentStart_ = content_->AnchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& data) {
  if (!dragging_ || !content_) return;
  const Vector2 moved = PointerInViewport(data.position) - pointerStart_;
  // Starting from the drag's origin instead of the last position means pointer travel beyond a
  // limit must be undone before the content moves back.
  Vector2 target = contentStart_;
  if (horizontal_) target.x += moved.x;
  if (vertical_) target.y += moved.y;
  if (movement_ == MovementType::Elastic) {
    const Vector2 fix = Overflow(target - content_->AnchoredPosition());
    const Rect view = Viewport()->GetRect();
    // `fix` cancels the overstretch and RubberDelta gives part of it back: 50 units past the edge
    // of a view 200 wide show as about 24.
    if (fix.x != 0.0f) target.x += fix.x + RubberDelta(-fix.x, view.width);
    if (fix.y != 0.0f) target.y += fix.y + RubberDelta(-fix.y, view.height);
  }
  MoveContentTo(target);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::ReadProperties(const engine::PropertyMap& p) {
  horizontal_ = p.GetBool("horizontal", horizontal_);
  vertical_ = p.GetBool("vertical", vertical_);
  // Clamped before the cast so that a value such as 7 becomes a valid enumerator, here Clamped.
  movement_ = static_cast<MovementType>(std::clamp(p.GetInt("movementType", static_cast<int>(movement_)), 0, 2));
  elasticity_ = p.GetFloat("elasticity", elasticity_);
  inertia_ = p.GetBool("inertia", inertia_);
  decelerationRate_ = p.GetFloat("decelerationRate", decelerationRate_);
}

}  // namespace ui
