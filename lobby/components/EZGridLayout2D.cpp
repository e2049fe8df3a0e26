/*
 * The horizontal input pass collects the children that take a point and derives the sizes and one
 * shared offset; the horizontal layout pass then turns each child's index into an anchored
 * position. The input pass has to run first, because SetChildren relies on the list and offset it
 * left behind. Setters, enabling and child changes only mark the rectangle for rebuild, and the
 * tracker records which positions the grid drives.
 */
#include "lobby/components/EZGridLayout2D.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/LayoutRebuilder.h"

namespace EZComponent::UI {

// Signs are dropped because the start corner alone decides which way the grid grows.
void EZGridLayout2D::SetSpacing(Vector2 value) { SetProperty(m_Spacing, Vector2{std::abs(value.x), std::abs(value.y)}); }

// Looked up on first use and kept; null when the object's transform is not a RectTransform, so
// callers test it.
ui::RectTransform* EZGridLayout2D::rectTransform() {
  if (!m_RectTransform) m_RectTransform = dynamic_cast<ui::RectTransform*>(GetTransform());
  return m_RectTransform.Get();
}

void EZGridLayout2D::SetDirty() {
  if (!IsActive()) return;
  if (ui::RectTransform* rect = rectTransform()) ui::LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void EZGridLayout2D::OnDisable() {
  m_Tracker.Clear();
  // Marked directly rather than through SetDirty, which returns early when IsActive is false.
  if (ui::RectTransform* rect = rectTransform()) ui::LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void EZGridLayout2D::OnRectTransformDimensionsChange() {
  // Inside another layout group, that group's rebuild covers this one.
  const engine::Transform* parent = GetTransform()->Parent();
  bool rootGroup = parent == nullptr;
  if (parent) {
    const auto& components = parent->GetGameObject()->Components();
    rootGroup = std::none_of(components.begin(), components.end(), [](const auto& c) {
      return dynamic_cast<const ui::ILayoutGroup*>(c.get()) && ui::TakesPartInLayout(*c);
    });
  }
  if (rootGroup) SetDirty();
}

void EZGridLayout2D::CalculateLayoutInputHorizontal() {
  m_RectChildren.clear();
  // Released at the start of every pass, so children that left the grid are no longer driven.
  m_Tracker.Clear();
  for (engine::Transform* child : GetTransform()->Children()) {
    auto* rect = dynamic_cast<ui::RectTransform*>(child);
    if (!rect || !rect->GetGameObject()->ActiveInHierarchy()) continue;
    for (const auto& c : rect->GetGameObject()->Components())
      if (const auto* ignorer = c.get() == rect ? nullptr : dynamic_cast<const ui::ILayoutIgnorer*>(c.get()))
        ignoreList.push_back(ignorer);
    const bool laidOut =
        ignoreList.empty() || std::any_of(ignoreList.begin(), ignoreList.end(), [](const ui::ILayoutIgnorer* i) { return !i->IgnoreLayout(); });
    // The list is a member reused for each child, so without this the next child would also be
    // judged by this one's ignorers.
    ignoreList.clear();
    if (laidOut) m_RectChildren.push_back(rect);
  }

  // lines counts the steps between lines, not the lines themselves, and along is the number of
  // points in the longest line. With 7 children and a constraint of 5, lines = 6 / 5 = 1 and along
  // = 5. Exactly 5 children still fit one line, so lines is 0.
  const int count = static_cast<int>(m_RectChildren.size());
  const int c = m_AxisConstraint;
  const int lines = count > c ? (count - 1) / c : 0;
  const int along = count > c ? c : count;
  const float padH = m_Padding.left + m_Padding.right;
  const float padV = m_Padding.top + m_Padding.bottom;
  const Vector2 s = m_Spacing;
  if (m_StartAxis == ui::Axis::Horizontal) {
    // Three children with a constraint of 5, spacing 100 and no padding give a minimum width of
    // 200 but a preferred width of 400.
    m_MinSize = {s.x * static_cast<float>(along - 1) + padH, s.y * static_cast<float>(lines) + padV};
    m_PreferredSized = {s.x * static_cast<float>(c - 1) + padH, s.y * static_cast<float>(lines) + padV};
  } else {
    m_MinSize = {s.x * static_cast<float>(lines) + padH, s.y * static_cast<float>(along - 1) + padV};
    m_PreferredSized = {s.x * static_cast<float>(lines) + padH, s.y * static_cast<float>(c - 1) + padV};
  }
  const bool right = m_StartCorner == Corner::UpperRight || m_StartCorner == Corner::LowerRight;
  const bool top = m_StartCorner == Corner::UpperLeft || m_StartCorner == Corner::UpperRight;
  const float cornerX = right ? 1.0f : 0.0f;
  const float cornerY = top ? 1.0f : 0.0f;
  // Moves the start corner from the anchor point so that the pivot falls on it. For a 400 x 100
  // grid starting upper left with pivot (0.5, 0.5), this is (400 * (0 - 0.5), 100 * (1 - 0.5)) =
  // (-200, 50).
  offset = {m_MinSize.x * (cornerX - m_Pivot.x), m_MinSize.y * (cornerY - m_Pivot.y)};
}

void EZGridLayout2D::SetChildren() {
  const int c = m_AxisConstraint;
  const bool right = m_StartCorner == Corner::UpperRight || m_StartCorner == Corner::LowerRight;
  const bool top = m_StartCorner == Corner::UpperLeft || m_StartCorner == Corner::UpperRight;
  for (std::size_t n = 0; n < m_RectChildren.size(); ++n) {
    const int i = static_cast<int>(n);
    const bool horizontal = m_StartAxis == ui::Axis::Horizontal;
    // The remainder walks along the start axis and the quotient counts the lines. With a
    // constraint of 5 and a horizontal axis, index 6 gives xi = 1, yi = 1.
    const auto xi = static_cast<float>(horizontal ? i % c : i / c);
    const auto yi = static_cast<float>(horizontal ? i / c : i % c);
    // A right or top corner steps toward negative x or y, and the padding on that same side pushes
    // inward. Continuing the 400 x 100 example, index 6 gets (100, -100), which the offset turns
    // into (-100, -50).
    const float x = right ? -m_Padding.right - m_Spacing.x * xi : m_Padding.left + m_Spacing.x * xi;
    const float y = top ? -m_Padding.top - m_Spacing.y * yi : m_Padding.bottom + m_Spacing.y * yi;
    SetChild(m_RectChildren[n], {x, y});
  }
}

void EZGridLayout2D::SetChild(ui::RectTransform* rect, Vector2 position) {
  if (!rect) return;
  // Registered again on each layout pass, since the input pass clears the tracker.
  m_Tracker.Add(this, rect, ui::DrivenTransformProperties::AnchoredPosition);
  rect->SetAnchoredPosition(position + offset);
}

// Writes the fields directly instead of through SetProperty, so reading does not itself ask for a
// rebuild. A property that is absent keeps its current value, which is passed as the fallback.
void EZGridLayout2D::ReadProperties(const engine::PropertyMap& p) {
  m_StartCorner = static_cast<Corner>(std::clamp(p.GetInt("startCorner", static_cast<int>(m_StartCorner)), 0, 3));
  // A value other than 1 counts as horizontal.
  m_StartAxis = p.GetInt("startAxis", static_cast<int>(m_StartAxis)) == 1 ? ui::Axis::Vertical : ui::Axis::Horizontal;
  // As the setters store them: a template cannot give a constraint the grid divides by zero with.
  m_AxisConstraint = std::max(1, p.GetInt("axisConstraint", m_AxisConstraint));
  const engine::Vector4 pad = p.GetVector4("padding", {m_Padding.left, m_Padding.right, m_Padding.top, m_Padding.bottom});
  m_Padding = {pad.x, pad.y, pad.z, pad.w};
  const Vector2 spacing = p.GetVector2("spacing", m_Spacing);
  m_Spacing = {std::abs(spacing.x), std::abs(spacing.y)};
  m_Pivot = p.GetVector2("pivot", m_Pivot);
}

}  // namespace EZComponent::UI
