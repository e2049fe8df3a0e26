#pragma once
// A number between MinValue and MaxValue (whole numbers with WholeNumbers set) that a press or a drag
// on the slider's rectangle sets from the pointer's place along its direction. Raises onValueChanged
// when the value changes. Pointers do nothing while the control is not interactable.
#include "platform/ui/Selectable.h"

namespace ui {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler {
 public:
  Event<float> onValueChanged;

  [[nodiscard]] float Value() const noexcept { return value_; }
  // Clamped to the range (and rounded when whole); raises onValueChanged when the value changes.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  [[nodiscard]] float MinValue() const noexcept { return min_; }
  [[nodiscard]] float MaxValue() const noexcept { return max_; }
  // Keep the value inside the new range (notifying when it moves).
  void SetRange(float min, float max);
  void SetMinValue(float min) { SetRange(min, max_); }
  void SetMaxValue(float max) { SetRange(min_, max); }
  [[nodiscard]] bool WholeNumbers() const noexcept { return whole_; }
  void SetWholeNumbers(bool whole);
  [[nodiscard]] SliderDirection Direction() const noexcept { return direction_; }
  void SetDirection(SliderDirection direction) noexcept { direction_ = direction; }
  // 0..1 within the range (0 for an empty range).
  [[nodiscard]] float NormalizedValue() const noexcept;
  void SetNormalizedValue(float t);

  void OnPointerDown(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  // Selectable's, "minValue", "maxValue", "wholeNumbers", "direction" (0 left to right .. 3 top to
  // bottom), "value".
  void ReadProperties(const engine::PropertyMap& p) override;

 private:
  void Set(float value, bool notify);
  void SetFromPointer(Vector2 screen);
  float value_ = 0.0f;
  float min_ = 0.0f;
  float max_ = 1.0f;
  bool whole_ = false;
  SliderDirection direction_ = SliderDirection::LeftToRight;
};

}  // namespace ui
