#pragma once
// Arranges the active RectTransform children of its object, in sibling order, inside its own
// rectangle minus padding, every LateUpdate (and at once through SetLayoutNow). Children get
// top-left anchors; positions leave `spacing` between them and the whole block is placed by
// childAlignment. Horizontal/Vertical groups keep each child's size unless childControl* with
// childForceExpand* share the free space; the cross axis is filled when controlled and expanded.
// GridLayoutGroup gives every child cellSize, filling rows (left to right, top to bottom).
// A group is a layout group of the layout protocol: a rebuild lays it out in its horizontal pass.
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"

namespace ui {

class LayoutGroup : public engine::Behaviour, public ILayoutGroup {
 public:
  [[nodiscard]] const Padding& GetPadding() const noexcept { return padding_; }
  void SetPadding(Padding p) noexcept { padding_ = p; }
  [[nodiscard]] TextAnchor ChildAlignment() const noexcept { return alignment_; }
  void SetChildAlignment(TextAnchor a) noexcept { alignment_ = a; }
  // Applies the layout now.
  void SetLayoutNow();
  void SetLayoutHorizontal() override { SetLayoutNow(); }
  void SetLayoutVertical() override {}
  // The size the children need (padding included): what a content fitter would give the group.
  [[nodiscard]] virtual Vector2 PreferredSize() const = 0;
  // "padding" (left,right,top,bottom), "childAlignment" (0..8).
  void ReadProperties(const engine::PropertyMap& p) override;

 protected:
  void LateUpdate() override { SetLayoutNow(); }
  virtual void Arrange(const std::vector<RectTransform*>& children, Rect inner) = 0;
  [[nodiscard]] std::vector<RectTransform*> LayoutChildren() const;
  // Offsets of a block of `size` inside `inner` by the alignment.
  [[nodiscard]] Vector2 AlignmentOffset(Vector2 size, Rect inner) const noexcept;
  // Places a child's top-left corner at (x, y) measured right and down from the inner top-left.
  static void Place(RectTransform& child, Rect inner, float x, float y, Vector2 size);

 private:
  Padding padding_;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  [[nodiscard]] float Spacing() const noexcept { return spacing_; }
  void SetSpacing(float s) noexcept { spacing_ = s; }
  void SetChildControl(bool width, bool height) noexcept {
    controlWidth_ = width;
    controlHeight_ = height;
  }
  void SetChildForceExpand(bool width, bool height) noexcept {
    expandWidth_ = width;
    expandHeight_ = height;
  }
  [[nodiscard]] Vector2 PreferredSize() const override;
  // LayoutGroup's, "spacing", "childControlWidth/Height", "childForceExpandWidth/Height".
  void ReadProperties(const engine::PropertyMap& p) override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
  void Arrange(const std::vector<RectTransform*>& children, Rect inner) override;

 private:
  bool vertical_;
  float spacing_ = 0.0f;
  bool controlWidth_ = false, controlHeight_ = false;
  bool expandWidth_ = false, expandHeight_ = false;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup final : public LayoutGroup {
 public:
  [[nodiscard]] Vector2 CellSize() const noexcept { return cellSize_; }
  void SetCellSize(Vector2 size) noexcept { cellSize_ = size; }
  [[nodiscard]] Vector2 Spacing() const noexcept { return spacing_; }
  void SetSpacing(Vector2 spacing) noexcept { spacing_ = spacing; }
  void SetConstraint(GridConstraint constraint, int count) noexcept {
    constraint_ = constraint;
    SetConstraintCount(count);
  }
  [[nodiscard]] GridConstraint Constraint() const noexcept { return constraint_; }
  void SetConstraint(GridConstraint constraint) noexcept { constraint_ = constraint; }
  // Columns or rows of a fixed constraint; below 1 counts as 1.
  [[nodiscard]] int ConstraintCount() const noexcept { return constraintCount_; }
  void SetConstraintCount(int count) noexcept { constraintCount_ = count < 1 ? 1 : count; }
  [[nodiscard]] Vector2 PreferredSize() const override;
  // LayoutGroup's, "cellSize", "spacing" (x,y), "constraint" (0 flexible, 1 columns, 2 rows),
  // "constraintCount".
  void ReadProperties(const engine::PropertyMap& p) override;

 protected:
  void Arrange(const std::vector<RectTransform*>& children, Rect inner) override;

 private:
  [[nodiscard]] int Columns(int childCount, float innerWidth) const noexcept;
  Vector2 cellSize_{100, 100};
  Vector2 spacing_;
  GridConstraint constraint_ = GridConstraint::Flexible;
  int constraintCount_ = 2;
};

}  // namespace ui
