#pragma once
// The two-pass layout protocol. Layout elements report the sizes they want; layout controllers
// set sizes and positions. A rebuild of a layout root (LayoutRebuilder) walks its active subtree
// four times:
//   1. CalculateLayoutInputHorizontal of every layout element, children before their parent;
//   2. SetLayoutHorizontal of every layout controller, parents before their children;
//   3. CalculateLayoutInputVertical, children first;
//   4. SetLayoutVertical, parents first;
// so a parent's input can build on its children's, and the vertical passes on the widths the
// horizontal ones set. The components that take part are those active and enabled when the rebuild
// begins. Sizes are in the rectangle's local units; a negative size means "not given".
#include "platform/ui/RectTransform.h"

namespace ui {

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
  friend bool operator==(const Padding&, const Padding&) noexcept = default;
};

struct ILayoutElement {
  virtual ~ILayoutElement() = default;
  virtual void CalculateLayoutInputHorizontal() = 0;
  virtual void CalculateLayoutInputVertical() = 0;
  [[nodiscard]] virtual float MinWidth() const = 0;
  [[nodiscard]] virtual float PreferredWidth() const = 0;
  [[nodiscard]] virtual float FlexibleWidth() const = 0;
  [[nodiscard]] virtual float MinHeight() const = 0;
  [[nodiscard]] virtual float PreferredHeight() const = 0;
  [[nodiscard]] virtual float FlexibleHeight() const = 0;
  // Of several elements on one object, the highest priority that gives a size decides it.
  [[nodiscard]] virtual int LayoutPriority() const = 0;
};

struct ILayoutController {
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
};

// A controller that places its children; a parent carrying one makes a child part of its layout.
struct ILayoutGroup : ILayoutController {};

// A component that can take its object out of its parent's layout.
struct ILayoutIgnorer {
  virtual ~ILayoutIgnorer() = default;
  [[nodiscard]] virtual bool IgnoreLayout() const = 0;
};

// Whether a component is active and enabled (components that are not behaviours always are).
[[nodiscard]] bool TakesPartInLayout(const engine::Component& component) noexcept;

// The sizes a parent reads of a rectangle, from the elements on its object: minimum (0 when none
// gives one), preferred (at least the minimum) and flexible (0 when none gives one).
namespace LayoutUtility {
[[nodiscard]] float GetMinSize(const RectTransform& rect, Axis axis);
[[nodiscard]] float GetPreferredSize(const RectTransform& rect, Axis axis);
[[nodiscard]] float GetFlexibleSize(const RectTransform& rect, Axis axis);
}  // namespace LayoutUtility

}  // namespace ui
