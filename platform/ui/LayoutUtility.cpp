/*
 * Answers what minimum, preferred or flexible size a rectangle wants along an axis by asking the
 * layout elements on its own object. Each query picks the getter for the axis and passes it to one
 * shared scan, which settles competing answers by priority. Nothing is cached, so a result
 * reflects the components as they are at the call.
 */
#include <algorithm>

#include "platform/ui/Layout.h"

namespace ui {
namespace {

// The value of the highest-priority element that gives one (the largest among equal priorities).
float Read(const RectTransform& rect, float (ILayoutElement::*size)() const) {
  float best = -1.0f;
  int bestPriority = 0;
  bool found = false;
  for (const auto& c : rect.GetGameObject()->Components()) {
    const auto* element = dynamic_cast<const ILayoutElement*>(c.get());
    if (!element || !TakesPartInLayout(*c)) continue;
    if (const auto* ignorer = dynamic_cast<const ILayoutIgnorer*>(c.get()); ignorer && ignorer->IgnoreLayout()) continue;
    const float value = (element->*size)();
    // A negative size means the element gives no answer, so it cannot hide a lower-priority one
    // that does; zero is a real answer.
    if (value < 0.0f) continue;
    const int priority = element->LayoutPriority();
    if (!found || priority > bestPriority) {
      best = value;
      bestPriority = priority;
      found = true;
    } else if (priority == bestPriority) {
      best = std::max(best, value);
    }
  }
  return found ? best : 0.0f;
}

}  // namespace

bool TakesPartInLayout(const engine::Component& component) noexcept {
  const auto* b = dynamic_cast<const engine::Behaviour*>(&component);
  // A component that is not a Behaviour has no enabled state to test, so it takes part.
  return !b || b->IsActiveAndEnabled();
}

float LayoutUtility::GetMinSize(const RectTransform& rect, Axis axis) {
  return Read(rect, axis == Axis::Horizontal ? &ILayoutElement::MinWidth : &ILayoutElement::MinHeight);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, Axis axis) {
  const float preferred = Read(rect, axis == Axis::Horizontal ? &ILayoutElement::PreferredWidth : &ILayoutElement::PreferredHeight);
  // Minimum 50 with preferred 30 gives 50.
  return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, Axis axis) {
  return Read(rect, axis == Axis::Horizontal ? &ILayoutElement::FlexibleWidth : &ILayoutElement::FlexibleHeight);
}

}  // namespace ui
