#pragma once
// Sizes a designer gives an object for its parent's layout, over what its other elements report
// (priority 1 by default), or IgnoreLayout to take it out of the parent's layout altogether.
// Every size starts as -1 (not given). A change, enabling and disabling ask for a rebuild of the
// layout the object is in.
#include "platform/ui/Layout.h"
#include "platform/ui/UIBehaviour.h"

namespace ui {

class LayoutElement : public UIBehaviour, public ILayoutElement, public ILayoutIgnorer {
 public:
  [[nodiscard]] bool IgnoreLayout() const override { return ignoreLayout_; }
  void SetIgnoreLayout(bool value) { Set(ignoreLayout_, value); }
  void SetMinSize(Vector2 size) { Set(min_, size); }
  void SetPreferredSize(Vector2 size) { Set(preferred_, size); }
  void SetFlexibleSize(Vector2 size) { Set(flexible_, size); }
  void SetLayoutPriority(int priority) { Set(priority_, priority); }

  void CalculateLayoutInputHorizontal() override {}
  void CalculateLayoutInputVertical() override {}
  [[nodiscard]] float MinWidth() const override { return min_.x; }
  [[nodiscard]] float PreferredWidth() const override { return preferred_.x; }
  [[nodiscard]] float FlexibleWidth() const override { return flexible_.x; }
  [[nodiscard]] float MinHeight() const override { return min_.y; }
  [[nodiscard]] float PreferredHeight() const override { return preferred_.y; }
  [[nodiscard]] float FlexibleHeight() const override { return flexible_.y; }
  [[nodiscard]] int LayoutPriority() const override { return priority_; }

  // "ignoreLayout", "minSize", "preferredSize", "flexibleSize" (x,y each), "layoutPriority".
  void ReadProperties(const engine::PropertyMap& p) override;

 protected:
  void OnEnable() override { SetDirty(); }
  void OnDisable() override { SetDirty(); }

 private:
  template <class T>
  void Set(T& field, T value) {
    if (field == value) return;
    field = value;
    SetDirty();
  }
  void SetDirty();

  bool ignoreLayout_ = false;
  Vector2 min_{-1, -1};
  Vector2 preferred_{-1, -1};
  Vector2 flexible_{-1, -1};
  int priority_ = 1;
};

}  // namespace ui
