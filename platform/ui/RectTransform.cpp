/*
 * Works out a rectangle's size and place on demand from its anchors, pivot, size delta and local
 * position. Changes of anchors, pivot or size go through Relayout, which records the anchored
 * positions of the subtree, applies the change and turns them back into local positions. Moving a
 * rectangle needs no such pass, because its children's reference points depend on its size and
 * pivot, not on where it lies.
 */
#include "platform/ui/RectTransform.h"

#include <vector>

#include "platform/ui/UIBehaviour.h"

namespace ui {
namespace {

struct SavedRect {
  RectTransform* rect;
  Vector2 anchored;
  Vector2 size;
};

// Records a parent before its children. A plain Transform is not recorded, but rectangles below it
// still are.
void CollectRects(engine::Transform& t, std::vector<SavedRect>& out) {
  if (auto* rect = dynamic_cast<RectTransform*>(&t)) out.push_back({rect, rect->AnchoredPosition(), rect->GetRect().Size()});
  for (engine::Transform* child : t.Children()) CollectRects(*child, out);
}

}  // namespace

template <class F>
void RectTransform::Relayout(F&& change) {
  // Remember every anchored position and size below, change, then place them again parents first.
  std::vector<SavedRect> saved;
  // AnchoredPosition is derived from the anchors and the parent's rectangle, so it must be read
  // before `change` alters them.
  CollectRects(*this, saved);
  change();
  std::vector<engine::Ref<RectTransform>> resized;
  for (const SavedRect& s : saved) {
    // For a child anchored at the right edge (1) with anchored x -10, a centred parent growing
    // from 100 to 200 wide moves the reference from 50 to 100 and local x from 40 to 90.
    const Vector2 p = s.rect->AnchorReference() + s.anchored;
    s.rect->SetLocalPosition({p.x, p.y, s.rect->LocalPosition().z});
    if (s.rect->GetRect().Size() != s.size) resized.emplace_back(s.rect);
  }
  // By handle and index: a hook may change the hierarchy or destroy what comes after it.
  for (const engine::Ref<RectTransform>& ref : resized) {
    RectTransform* rect = ref.Get();
    if (!rect) continue;
    const engine::Ref<engine::GameObject> go = rect->GetGameObject();
    // The handle and the count are tested again on each turn, so the loop ends if a hook destroys
    // the object or removes components.
    for (std::size_t i = 0; go && i < go->Components().size(); ++i) {
      auto* ui = dynamic_cast<UIBehaviour*>(go->Components()[i].get());
      if (ui && ui->IsActive()) ui->OnRectTransformDimensionsChange();
    }
  }
}

// GetRect of the parent asks for its own parent's rectangle in turn, so the cost grows with the
// depth of the hierarchy.
Rect RectTransform::ParentRect() const noexcept {
  const auto* parent = dynamic_cast<const RectTransform*>(Parent());
  return parent ? parent->GetRect() : Rect{};
}

// In a parent spanning -100 to 100, anchors 0.25 to 0.75 with pivot 0 give -100 + 200 * 0.25 =
// -50; with pivot 0.5 they give 0.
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

void RectTransform::SetAnchorMin(Vector2 v) { SetAnchors(v, anchorMax_); }
void RectTransform::SetAnchorMax(Vector2 v) { SetAnchors(anchorMin_, v); }
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  if (min == anchorMin_ && max == anchorMax_) return;
  Relayout([&] {
    anchorMin_ = min;
    anchorMax_ = max;
  });
}
void RectTransform::SetPivot(Vector2 v) {
  // The anchored position is kept, so the rectangle itself shifts: at anchored x 0 and width 100
  // with both anchors equal, going from pivot 0.5 to 0 moves the left edge from -50 to 0 relative
  // to the reference.
  if (v != pivot_) Relayout([&] { pivot_ = v; });
}
void RectTransform::SetSizeDelta(Vector2 v) {
  if (v != sizeDelta_) Relayout([&] { sizeDelta_ = v; });
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const Rect p = ParentRect();
  Vector2 delta = sizeDelta_;
  if (axis == Axis::Horizontal) {
    // In a parent 400 wide, anchors 0.25 to 0.75 span 200, so a size of 150 needs a delta of -50.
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
  // Keeps the opposite corner still. With size delta 100, pivot 0.5 and anchored 0, moving the
  // minimum from -50 to -30 gives anchored 10 and size delta 80, so the maximum stays 50.
  const Vector2 anchored = AnchoredPosition() + Vector2::Scale(offset, Vector2::One() - pivot_);
  SetSizeDelta(sizeDelta_ - offset);
  SetAnchoredPosition(anchored);
}

void RectTransform::SetOffsetMax(Vector2 v) {
  const Vector2 offset = v - OffsetMax();
  // The mirror case: growth on the upper side moves the pivot by its own fraction, which leaves
  // OffsetMin unchanged.
  const Vector2 anchored = AnchoredPosition() + Vector2::Scale(offset, pivot_);
  SetSizeDelta(sizeDelta_ + offset);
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
  // Anchors, pivot and size are each laid out on their own, so size hooks may run before the later
  // properties are read.
  SetAnchors(p.GetVector2("anchorMin", anchorMin_), p.GetVector2("anchorMax", anchorMax_));
  SetPivot(p.GetVector2("pivot", pivot_));
  SetSizeDelta(p.GetVector2("sizeDelta", sizeDelta_));
  SetAnchoredPosition(p.GetVector2("anchoredPosition", AnchoredPosition()));
}

engine::GameObject* CreateUIObject(std::string name, engine::Transform* parent) {
  return engine::GameObject::CreateWith<RectTransform>(std::move(name), parent);
}

}  // namespace ui
