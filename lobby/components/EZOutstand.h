#pragma once
// A focus effect for a row or grid of UI elements (usually a scrolling content): every frame each
// child turns toward the focus point and shrinks with its distance from it. For a child whose
// anchored position plus this object's is d away from focusPoint:
//   rotation = (-clamp(d.y / focusRange, -1, 1) * tiltAngle, clamp(d.x / focusRange, -1, 1) * tiltAngle, 0)
//   scale    = lerp(sizeRange.y, sizeRange.x, |d| / focusRange) on x and y (factor clamped to 0..1), 1 on z
// so sizeRange.y is the scale at the focus point and sizeRange.x at focusRange and beyond. A
// focusRange of 0 or less is the full effect at any distance (an element exactly at the point is
// not tilted). The affected children (active ones with a RectTransform) are collected on creation,
// on enable and when the children change; their scale is recorded as driven by this component.
#include <vector>

#include "platform/ui/DrivenRectTransformTracker.h"
#include "platform/ui/UIBehaviour.h"

namespace EZComponent::UI {

using engine::Vector2;

class EZOutstand : public ui::UIBehaviour {
 public:
  [[nodiscard]] Vector2 FocusPoint() const noexcept { return m_FocusPoint; }
  void SetFocusPoint(Vector2 value) noexcept { m_FocusPoint = value; }
  [[nodiscard]] float FocusRange() const noexcept { return m_FocusRange; }
  void SetFocusRange(float value) noexcept { m_FocusRange = value; }
  [[nodiscard]] float TiltAngle() const noexcept { return m_TiltAngle; }
  void SetTiltAngle(float value) noexcept { m_TiltAngle = value; }
  [[nodiscard]] Vector2 SizeRange() const noexcept { return m_SizeRange; }
  void SetSizeRange(Vector2 value) noexcept { m_SizeRange = value; }

  // "focusPoint" (x,y), "focusRange", "tiltAngle", "sizeRange" (x,y).
  void ReadProperties(const engine::PropertyMap& p) override;

 protected:
  void Awake() override { GetChildren(); }
  void OnEnable() override { GetChildren(); }
  void OnDisable() override { m_Tracker.Clear(); }
  void OnTransformChildrenChanged() override { GetChildren(); }
  void Update() override;

  virtual void GetChildren();
  [[nodiscard]] ui::RectTransform* rectTransform();
  [[nodiscard]] const std::vector<engine::Ref<ui::RectTransform>>& rectChildren() const noexcept { return m_RectChildren; }

 private:
  Vector2 m_FocusPoint;
  float m_FocusRange = 100.0f;
  float m_TiltAngle = 0.0f;
  Vector2 m_SizeRange{0.5f, 1.0f};
  engine::Ref<ui::RectTransform> m_RectTransform;
  std::vector<engine::Ref<ui::RectTransform>> m_RectChildren;
  ui::DrivenRectTransformTracker m_Tracker;
};

}  // namespace EZComponent::UI
