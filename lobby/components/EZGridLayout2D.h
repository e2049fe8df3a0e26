#pragma once
// Places the children of a UI object on a grid of points, by their anchored positions only (their
// anchors, pivots and sizes stay as designed, so they normally share one anchor point). The first
// child sits at the start corner; children fill the start axis up to axisConstraint points, then
// a new line begins. The used grid (the points the children take) plus the padding is the minimum
// size this element reports, and its pivot lies on the children's anchor point. Preferred size
// keeps a full line along the start axis; flexible size is 1, priority 0.
//
// It is a layout element and a layout group of the layout protocol: the horizontal input pass
// collects the children and computes the sizes; the horizontal layout pass positions them; the
// vertical passes do nothing. Children that are inactive, have no RectTransform, or carry only
// layout-ignoring components that all ignore layout take no point. Property setters ask for a
// rebuild only when the value changes (pivot waits for the next rebuild). After warm-up a layout
// pass allocates nothing.
#include <vector>

#include "platform/ui/DrivenRectTransformTracker.h"
#include "platform/ui/Layout.h"
#include "platform/ui/UIBehaviour.h"

namespace EZComponent::UI {

using engine::Vector2;

class EZGridLayout2D : public ui::UIBehaviour, public ui::ILayoutElement, public ui::ILayoutGroup {
 public:
  enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };

  [[nodiscard]] Corner StartCorner() const noexcept { return m_StartCorner; }
  void SetStartCorner(Corner value) { SetProperty(m_StartCorner, value); }
  [[nodiscard]] ui::Axis StartAxis() const noexcept { return m_StartAxis; }
  void SetStartAxis(ui::Axis value) { SetProperty(m_StartAxis, value); }
  [[nodiscard]] int AxisConstraint() const noexcept { return m_AxisConstraint; }
  // Stores at least 1.
  void SetAxisConstraint(int value) { SetProperty(m_AxisConstraint, value < 1 ? 1 : value); }
  [[nodiscard]] const ui::Padding& Padding() const noexcept { return m_Padding; }
  void SetPadding(ui::Padding value) { SetProperty(m_Padding, value); }
  [[nodiscard]] Vector2 Spacing() const noexcept { return m_Spacing; }
  // Stores the absolute values.
  void SetSpacing(Vector2 value);
  [[nodiscard]] Vector2 Pivot() const noexcept { return m_Pivot; }
  void SetPivot(Vector2 value) noexcept { m_Pivot = value; }

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override {}
  [[nodiscard]] float MinWidth() const override { return m_MinSize.x; }
  [[nodiscard]] float PreferredWidth() const override { return m_PreferredSized.x; }
  [[nodiscard]] float FlexibleWidth() const override { return 1.0f; }
  [[nodiscard]] float MinHeight() const override { return m_MinSize.y; }
  [[nodiscard]] float PreferredHeight() const override { return m_PreferredSized.y; }
  [[nodiscard]] float FlexibleHeight() const override { return 1.0f; }
  [[nodiscard]] int LayoutPriority() const override { return 0; }
  void SetLayoutHorizontal() override { SetChildren(); }
  void SetLayoutVertical() override {}

  // "startCorner" (0..3), "startAxis" (0 horizontal, 1 vertical), "axisConstraint" (at least 1),
  // "padding" (left,right,top,bottom), "spacing" (x,y; absolute values), "pivot" (x,y).
  void ReadProperties(const engine::PropertyMap& p) override;

 protected:
  void OnEnable() override { SetDirty(); }
  void OnDisable() override;
  void OnRectTransformDimensionsChange() override;
  void OnTransformChildrenChanged() override { SetDirty(); }

  [[nodiscard]] ui::RectTransform* rectTransform();
  // The children of the current layout pass, in child order (valid until the hierarchy changes).
  [[nodiscard]] const std::vector<ui::RectTransform*>& rectChildren() const noexcept { return m_RectChildren; }

 private:
  template <class T>
  void SetProperty(T& current, T value) {
    if (current == value) return;
    current = value;
    SetDirty();
  }
  void SetDirty();
  void SetChildren();
  void SetChild(ui::RectTransform* rect, Vector2 position);

  Corner m_StartCorner = Corner::UpperLeft;
  ui::Axis m_StartAxis = ui::Axis::Horizontal;
  int m_AxisConstraint = 5;
  ui::Padding m_Padding;
  Vector2 m_Spacing{100, 100};
  Vector2 m_Pivot{0.5f, 0.5f};
  engine::Ref<ui::RectTransform> m_RectTransform;
  std::vector<ui::RectTransform*> m_RectChildren;
  ui::DrivenRectTransformTracker m_Tracker;
  std::vector<const ui::ILayoutIgnorer*> ignoreList;
  Vector2 m_MinSize;
  Vector2 m_PreferredSized;
  Vector2 offset;
};

}  // namespace EZComponent::UI
