#include "platform/ui/ScrollRect.h"

#include <algorithm>

namespace ui {

RectTransform* ScrollRect::Viewport() const noexcept {
  if (RectTransform* v = viewport_.Get()) return v;
  return dynamic_cast<RectTransform*>(GetTransform());
}

ScrollRect::Bounds ScrollRect::ViewBounds() const noexcept {
  const Rect r = Viewport()->GetRect();
  return {r.Min(), r.Max()};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const noexcept {
  RectTransform* content = content_.Get();
  RectTransform* view = Viewport();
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

Vector2 ScrollRect::NormalizedPosition() const noexcept {
  if (!content_) return {};
  const Bounds c = ContentBounds();
  const Bounds v = ViewBounds();
  const auto axis = [](float cMin, float cMax, float vMin, float vMax) {
    const float cSize = cMax - cMin;
    const float vSize = vMax - vMin;
    if (cSize <= vSize) return vMin > cMin ? 1.0f : 0.0f;
    return (vMin - cMin) / (cSize - vSize);
  };
  return {axis(c.min.x, c.max.x, v.min.x, v.max.x), axis(c.min.y, c.max.y, v.min.y, v.max.y)};
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
  RectTransform* content = content_.Get();
  if (!content) return;
  const Bounds c = ContentBounds();
  const Bounds v = ViewBounds();
  Vector2 offset;
  const float extraX = (c.max.x - c.min.x) - (v.max.x - v.min.x);
  const float extraY = (c.max.y - c.min.y) - (v.max.y - v.min.y);
  if (extraX > 0) offset.x = (v.min.x - value.x * extraX) - c.min.x;
  if (extraY > 0) offset.y = (v.min.y - value.y * extraY) - c.min.y;
  MoveContentTo(content->AnchoredPosition() + offset);
}

void ScrollRect::MoveContentTo(Vector2 anchored) {
  RectTransform* content = content_.Get();
  const Vector2 before = content->AnchoredPosition();
  content->SetAnchoredPosition(anchored);
  if (movement_ == MovementType::Clamped) {
    const Bounds c = ContentBounds();
    const Bounds v = ViewBounds();
    const Vector2 pivot = content->Pivot();
    const auto correction = [](float cMin, float cMax, float vMin, float vMax, float pivotAxis) {
      const float cSize = cMax - cMin;
      const float vSize = vMax - vMin;
      if (cSize <= vSize) return (vMin + (vSize - cSize) * pivotAxis) - cMin;  // sits at its pivot side
      if (cMin > vMin) return vMin - cMin;
      if (cMax < vMax) return vMax - cMax;
      return 0.0f;
    };
    const Vector2 fix{correction(c.min.x, c.max.x, v.min.x, v.max.x, pivot.x),
                      correction(c.min.y, c.max.y, v.min.y, v.max.y, pivot.y)};
    content->SetAnchoredPosition(content->AnchoredPosition() + fix);
  }
  if (content->AnchoredPosition() != before) onValueChanged.Invoke(NormalizedPosition());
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
  Vector2 target = contentStart_;
  if (horizontal_) target.x += moved.x;
  if (vertical_) target.y += moved.y;
  MoveContentTo(target);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

}  // namespace ui
