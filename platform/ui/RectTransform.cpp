#include "platform/ui/RectTransform.h"

#include <utility>
#include <vector>

namespace ui {
namespace {

void CollectRects(engine::Transform& t, std::vector<std::pair<RectTransform*, Vector2>>& out) {
  if (auto* rect = dynamic_cast<RectTransform*>(&t)) out.emplace_back(rect, rect->AnchoredPosition());
  for (engine::Transform* child : t.Children()) CollectRects(*child, out);
}

}  // namespace

template <class F>
void RectTransform::Relayout(F&& change) {
  // Remember every anchored position below, change, then place them again parents first.
  std::vector<std::pair<RectTransform*, Vector2>> saved;
  CollectRects(*this, saved);
  change();
  for (auto& [rect, anchored] : saved) {
    const Vector2 p = rect->AnchorReference() + anchored;
    rect->SetLocalPosition({p.x, p.y, rect->LocalPosition().z});
  }
}

Rect RectTransform::ParentRect() const noexcept {
  const auto* parent = dynamic_cast<const RectTransform*>(Parent());
  return parent ? parent->GetRect() : Rect{};
}

Vector2 RectTransform::AnchorReference() const noexcept {
  const Rect p = ParentRect();
  const Vector2 span = anchorMax_ - anchorMin_;
  // The reference point lies where the pivot falls inside the anchored span.
  return {p.x + p.width * (anchorMin_.x + span.x * pivot_.x), p.y + p.height * (anchorMin_.y + span.y * pivot_.y)};
}

Vector2 RectTransform::AnchoredPosition() const noexcept {
  const Vector3 local = LocalPosition();
  return Vector2{local.x, local.y} - AnchorReference();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
  const Vector2 p = AnchorReference() + v;
  SetLocalPosition({p.x, p.y, LocalPosition().z});
}

void RectTransform::SetAnchorMin(Vector2 v) { Relayout([&] { anchorMin_ = v; }); }
void RectTransform::SetAnchorMax(Vector2 v) { Relayout([&] { anchorMax_ = v; }); }
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  Relayout([&] {
    anchorMin_ = min;
    anchorMax_ = max;
  });
}
void RectTransform::SetPivot(Vector2 v) { Relayout([&] { pivot_ = v; }); }
void RectTransform::SetSizeDelta(Vector2 v) { Relayout([&] { sizeDelta_ = v; }); }

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const Rect p = ParentRect();
  Vector2 delta = sizeDelta_;
  if (axis == Axis::Horizontal) {
    delta.x = size - p.width * (anchorMax_.x - anchorMin_.x);
  } else {
    delta.y = size - p.height * (anchorMax_.y - anchorMin_.y);
  }
  SetSizeDelta(delta);
}

Vector2 RectTransform::OffsetMin() const noexcept {
  return AnchoredPosition() - Vector2::Scale(sizeDelta_, pivot_);
}

Vector2 RectTransform::OffsetMax() const noexcept {
  return AnchoredPosition() + Vector2::Scale(sizeDelta_, Vector2::One() - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 v) {
  const Vector2 offset = v - OffsetMin();
  const Vector2 anchored = AnchoredPosition() + Vector2::Scale(offset, Vector2::One() - pivot_);
  Relayout([&] { sizeDelta_ = sizeDelta_ - offset; });
  SetAnchoredPosition(anchored);
}

void RectTransform::SetOffsetMax(Vector2 v) {
  const Vector2 offset = v - OffsetMax();
  const Vector2 anchored = AnchoredPosition() + Vector2::Scale(offset, pivot_);
  Relayout([&] { sizeDelta_ = sizeDelta_ + offset; });
  SetAnchoredPosition(anchored);
}

Rect RectTransform::GetRect() const noexcept {
  const Rect p = ParentRect();
  const float width = p.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
  const float height = p.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
  return {-pivot_.x * width, -pivot_.y * height, width, height};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const noexcept {
  const Rect r = GetRect();
  const engine::Matrix4x4 m = LocalToWorldMatrix();
  return {m.MultiplyPoint3x4({r.x, r.y, 0}), m.MultiplyPoint3x4({r.x, r.y + r.height, 0}),
          m.MultiplyPoint3x4({r.x + r.width, r.y + r.height, 0}), m.MultiplyPoint3x4({r.x + r.width, r.y, 0})};
}

bool RectTransform::ContainsWorldPoint(Vector2 point) const noexcept {
  // Into local space, so rotated and scaled rectangles are tested exactly.
  const Vector3 local = InverseTransformPoint({point.x, point.y, Position().z});
  return GetRect().Contains({local.x, local.y});
}

void RectTransform::ReadProperties(const engine::PropertyMap& p) {
  SetAnchors(p.GetVector2("anchorMin", anchorMin_), p.GetVector2("anchorMax", anchorMax_));
  SetPivot(p.GetVector2("pivot", pivot_));
  SetSizeDelta(p.GetVector2("sizeDelta", sizeDelta_));
  SetAnchoredPosition(p.GetVector2("anchoredPosition", AnchoredPosition()));
}

engine::GameObject* CreateUIObject(std::string name, engine::Transform* parent) {
  return engine::GameObject::CreateWith<RectTransform>(std::move(name), parent);
}

}  // namespace ui
