/*
 * Computes where a layout group's children go and writes the result into their rectangles.
 * SetLayoutNow shrinks the group's rectangle by the padding and passes the active children to the
 * subclass's Arrange. Arrange works in offsets right and down from the inner top-left corner, and
 * Place turns those into anchored positions. PreferredSize does its own measuring and moves
 * nothing.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace ui {
namespace {

// Fraction of the free space to the left / above the block for an alignment (0, 0.5 or 1).
Vector2 AlignmentFraction(TextAnchor a) noexcept {
  // Relies on TextAnchor listing three columns per row: MiddleRight is 5, so 5 % 3 = 2 gives 1
  // across and 5 / 3 = 1 gives 0.5 down.
  const int i = static_cast<int>(a);
  return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

}  // namespace

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> children;
  for (engine::Transform* child : GetTransform()->Children()) {
    auto* rect = dynamic_cast<RectTransform*>(child);
    if (rect && rect->GetGameObject()->ActiveInHierarchy()) children.push_back(rect);
  }
  return children;
}

void LayoutGroup::SetLayoutNow() {
  auto* self = dynamic_cast<RectTransform*>(GetTransform());
  if (!self) return;
  const Rect r = self->GetRect();
  // The rectangle's y is its bottom edge, so the bottom padding shifts the origin while the top
  // padding only reduces the height.
  const Rect inner{r.x + padding_.left, r.y + padding_.bottom, r.width - padding_.left - padding_.right,
                   r.height - padding_.top - padding_.bottom};
  Arrange(LayoutChildren(), inner);
}

Vector2 LayoutGroup::AlignmentOffset(Vector2 size, Rect inner) const noexcept {
  const Vector2 f = AlignmentFraction(alignment_);
  // Negative when the block is larger than the inner area: a centred block then overflows both
  // sides equally, and an upper-left one only right and down.
  return {(inner.width - size.x) * f.x, (inner.height - size.y) * f.y};
}

void LayoutGroup::Place(RectTransform& child, Rect inner, float x, float y, Vector2 size) {
  child.SetAnchors({0, 1}, {0, 1});
  child.SetSizeDelta(size);
  // Relative to the parent's top-left anchor; the group's rect has its own pivot offset.
  const auto* parent = dynamic_cast<const RectTransform*>(child.Parent());
  const Rect pr = parent->GetRect();
  // With a parent rectangle of {-50, -50, 100, 100} and padding 10 all round, inner is {-40, -40,
  // 80, 80}, so left is 10 + x and top is 50 - 40 + y.
  const float left = inner.x - pr.x + x;
  const float top = (pr.y + pr.height) - (inner.y + inner.height) + y;
  const Vector2 pivot = child.Pivot();
  // The anchored position locates the pivot and its y grows upward, hence the negation. A 20 by 10
  // child with a centred pivot, left 10 and top 10, goes to (20, -15).
  child.SetAnchoredPosition({left + size.x * pivot.x, -(top + size.y * (1.0f - pivot.y))});
}

void LayoutGroup::ReadProperties(const engine::PropertyMap& p) {
  const engine::Vector4 pad = p.GetVector4("padding", {padding_.left, padding_.right, padding_.top, padding_.bottom});
  padding_ = {pad.x, pad.y, pad.z, pad.w};
  alignment_ = static_cast<TextAnchor>(std::clamp(p.GetInt("childAlignment", static_cast<int>(alignment_)), 0, 8));
}

void HorizontalOrVerticalLayoutGroup::ReadProperties(const engine::PropertyMap& p) {
  LayoutGroup::ReadProperties(p);
  spacing_ = p.GetFloat("spacing", spacing_);
  controlWidth_ = p.GetBool("childControlWidth", controlWidth_);
  controlHeight_ = p.GetBool("childControlHeight", controlHeight_);
  expandWidth_ = p.GetBool("childForceExpandWidth", expandWidth_);
  expandHeight_ = p.GetBool("childForceExpandHeight", expandHeight_);
}

void GridLayoutGroup::ReadProperties(const engine::PropertyMap& p) {
  LayoutGroup::ReadProperties(p);
  cellSize_ = p.GetVector2("cellSize", cellSize_);
  spacing_ = p.GetVector2("spacing", spacing_);
  // Goes through SetConstraint so that a count below 1 becomes 1; Columns divides by it.
  SetConstraint(static_cast<GridConstraint>(std::clamp(p.GetInt("constraint", static_cast<int>(constraint_)), 0, 2)),
                p.GetInt("constraintCount", constraintCount_));
}

// Sums the children's current sizes along the axis and takes the largest across it. Widths 30 and
// 50 with spacing 10 need 90 plus padding.
Vector2 HorizontalOrVerticalLayoutGroup::PreferredSize() const {
  float along = 0.0f, across = 0.0f;
  const auto children = LayoutChildren();
  for (const RectTransform* c : children) {
    const Rect r = c->GetRect();
    along += vertical_ ? r.height : r.width;
    across = std::max(across, vertical_ ? r.width : r.height);
  }
  if (!children.empty()) along += spacing_ * static_cast<float>(children.size() - 1);
  const Padding& p = GetPadding();
  return vertical_ ? Vector2{across + p.left + p.right, along + p.top + p.bottom}
                   : Vector2{along + p.left + p.right, across + p.top + p.bottom};
}

void HorizontalOrVerticalLayoutGroup::Arrange(const std::vector<RectTransform*>& children, Rect inner) {
  if (children.empty()) return;
  const bool controlAlong = vertical_ ? controlHeight_ : controlWidth_;
  const bool expandAlong = vertical_ ? expandHeight_ : expandWidth_;
  const bool controlAcross = vertical_ ? controlWidth_ : controlHeight_;
  const bool expandAcross = vertical_ ? expandWidth_ : expandHeight_;
  const float innerAlong = vertical_ ? inner.height : inner.width;
  const float innerAcross = vertical_ ? inner.width : inner.height;
  const auto count = static_cast<float>(children.size());
  const float gaps = spacing_ * (count - 1.0f);

  std::vector<Vector2> sizes;  // (along, across)
  float total = gaps;
  for (const RectTransform* c : children) {
    const Rect r = c->GetRect();
    Vector2 s = vertical_ ? Vector2{r.height, r.width} : Vector2{r.width, r.height};
    // Equal shares of what the gaps leave: 320 wide with three children and spacing 10 gives (320
    // - 20) / 3 = 100 each. Control or expand alone leaves the child's size as it is.
    if (controlAlong && expandAlong) s.x = (innerAlong - gaps) / count;
    if (controlAcross && expandAcross) s.y = innerAcross;
    sizes.push_back(s);
    total += s.x;
  }
  // Force-expand without control spreads the free space between the children instead.
  const float extraGap = expandAlong && !controlAlong && total < innerAlong ? (innerAlong - total) / count : 0.0f;
  // The block spans the whole cross axis, so its cross offset is zero; each child is aligned
  // across on its own in the loop below.
  const Vector2 block = vertical_ ? Vector2{innerAcross, total} : Vector2{total, innerAcross};
  const Vector2 offset = extraGap > 0.0f ? Vector2{} : AlignmentOffset(block, inner);
  const Vector2 fraction = AlignmentFraction(ChildAlignment());
  // Half an extra gap goes before the first child and half stays after the last. Two children of
  // 50 in 200 without spacing get an extra gap of 50 and start at 25 and 125.
  float cursor = (vertical_ ? offset.y : offset.x) + extraGap * 0.5f;
  for (std::size_t i = 0; i < children.size(); ++i) {
    const Vector2 s = sizes[i];
    const float acrossPos = (innerAcross - s.y) * (vertical_ ? fraction.x : fraction.y);
    // Back from (along, across) to (width, height).
    const Vector2 size = vertical_ ? Vector2{s.y, s.x} : Vector2{s.x, s.y};
    if (vertical_) {
      Place(*children[i], inner, acrossPos, cursor, size);
    } else {
      Place(*children[i], inner, cursor, acrossPos, size);
    }
    cursor += s.x + spacing_ + extraGap;
  }
}

int GridLayoutGroup::Columns(int childCount, float innerWidth) const noexcept {
  switch (constraint_) {
    case GridConstraint::FixedColumnCount:
      return constraintCount_;
    case GridConstraint::FixedRowCount:
      // Rounds up so the children fit in the fixed number of rows: 7 children in 3 rows need (7 +
      // 2) / 3 = 3 columns.
      return std::max(1, (childCount + constraintCount_ - 1) / constraintCount_);
    case GridConstraint::Flexible:
      break;
  }
  // n cells have n - 1 gaps, so one gap is added before dividing: 320 wide with cells of 100 and
  // spacing 10 gives 330 / 110 = 3. The small constant keeps rounding error from losing a column
  // that fits exactly, and a width too narrow for one cell still yields one column.
  return std::max(1, static_cast<int>(std::floor((innerWidth + spacing_.x + 1e-3f) / (cellSize_.x + spacing_.x))));
}

Vector2 GridLayoutGroup::PreferredSize() const {
  const int count = static_cast<int>(LayoutChildren().size());
  const Padding& p = GetPadding();
  const auto* self = dynamic_cast<const RectTransform*>(GetTransform());
  const float innerWidth = self ? self->GetRect().width - p.left - p.right : 0.0f;
  // An empty group still counts one column but no rows, so it asks for one cell's width and only
  // the padding in height. A flexible grid depends on the group's current width here.
  const int columns = std::min(std::max(count, 1), Columns(count, innerWidth));
  const int rows = count == 0 ? 0 : (count + columns - 1) / columns;
  const auto size = [](int n, float cell, float gap) { return n == 0 ? 0.0f : cell * static_cast<float>(n) + gap * static_cast<float>(n - 1); };
  return {size(columns, cellSize_.x, spacing_.x) + p.left + p.right, size(rows, cellSize_.y, spacing_.y) + p.top + p.bottom};
}

void GridLayoutGroup::Arrange(const std::vector<RectTransform*>& children, Rect inner) {
  if (children.empty()) return;
  const int count = static_cast<int>(children.size());
  // Columns that would stay empty are left out, so two children in a five-column grid are aligned
  // as a block two cells wide.
  const int columns = std::min(count, Columns(count, inner.width));
  const int rows = (count + columns - 1) / columns;
  const Vector2 block{cellSize_.x * static_cast<float>(columns) + spacing_.x * static_cast<float>(columns - 1),
                      cellSize_.y * static_cast<float>(rows) + spacing_.y * static_cast<float>(rows - 1)};
  const Vector2 offset = AlignmentOffset(block, inner);
  for (int i = 0; i < count; ++i) {
    // Row by row: with three columns, child 4 lands in column 4 % 3 = 1 and row 4 / 3 = 1, both
    // counted from zero.
    const float x = offset.x + static_cast<float>(i % columns) * (cellSize_.x + spacing_.x);
    const float y = offset.y + static_cast<float>(i / columns) * (cellSize_.y + spacing_.y);
    Place(*children[static_cast<std::size_t>(i)], inner, x, y, cellSize_);
  }
}

}  // namespace ui
