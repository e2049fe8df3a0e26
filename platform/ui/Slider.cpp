/*
 * Keeps a number inside a range and maps pointer positions onto it. Public setters, range changes,
 * pointer input and loaded properties end in Set, which clamps, rounds and decides whether
 * listeners hear of it. A press or drag goes from screen point to local point to a 0..1 fraction
 * before it becomes a value.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace ui {

void Slider::SetValue(float value) { Set(value, true); }

void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::Set(float value, bool notify) {
  const float lo = std::min(min_, max_);
  const float hi = std::max(min_, max_);
  float v = std::clamp(value, lo, hi);
  if (whole_) v = std::round(v);
  // Compared after clamping and rounding, so a drag that stays within one whole step raises
  // nothing.
  if (v == value_) return;
  value_ = v;
  if (notify) onValueChanged.Invoke(v);
}

void Slider::SetRange(float min, float max) {
  min_ = min;
  max_ = max;
  Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
  whole_ = whole;
  Set(value_, true);
}

float Slider::NormalizedValue() const noexcept {
  if (max_ == min_) return 0.0f;
  return engine::Mathf::Clamp01((value_ - min_) / (max_ - min_));
}

void Slider::SetNormalizedValue(float t) { SetValue(min_ + (max_ - min_) * engine::Mathf::Clamp01(t)); }

void Slider::SetFromPointer(Vector2 screen) {
  auto* rect = dynamic_cast<RectTransform*>(GetTransform());
  if (rect == nullptr) return;
  const Vector3 local = rect->InverseTransformPoint({screen.x, screen.y, 0});
  const Rect r = rect->GetRect();
  const bool horizontal = direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft;
  const float size = horizontal ? r.width : r.height;
  if (size <= 0.0f) return;
  // A 200 wide rectangle with r.x at -100 and local.x at 50 gives 0.75, or 0.25 right to left.
  float t = horizontal ? (local.x - r.x) / size : (local.y - r.y) / size;
  if (direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom) t = 1.0f - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& data) {
  Selectable::OnPointerDown(data);
  if (Responds()) SetFromPointer(data.position);
}

void Slider::OnDrag(PointerEventData& data) {
  if (Responds()) SetFromPointer(data.position);
}

void Slider::ReadProperties(const engine::PropertyMap& p) {
  Selectable::ReadProperties(p);
  min_ = p.GetFloat("minValue", min_);
  max_ = p.GetFloat("maxValue", max_);
  whole_ = p.GetBool("wholeNumbers", whole_);
  direction_ = static_cast<SliderDirection>(std::clamp(p.GetInt("direction", static_cast<int>(direction_)), 0, 3));
  // Runs last because it clamps against the range and rounding just read; loading notifies nobody.
  Set(p.GetFloat("value", value_), false);
}

}  // namespace ui
