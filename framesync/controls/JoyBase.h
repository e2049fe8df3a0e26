#pragma once
// JoyBase: base of the aiming pads and their touch areas. Every control works in the coordinates of
// the UI camera (the camera on the scene object "GUICamera", found at the first frame): a touch is
// that camera's world point at depth 0 (without the camera, the screen point itself, as an overlay
// canvas has it). A pad's knob is its own object: a drag puts it at most m_MaxWorldRadius from
// where the drag began, and CtrlDir is the aim on the pitch, turned by the view angle.
// Main thread only.
#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/EventSystem.h"

namespace FrameSync {

class JoyBase : public engine::Behaviour,
                public ui::IBeginDragHandler,
                public ui::IDragHandler,
                public ui::IEndDragHandler {
 public:
  engine::Ref<engine::Camera> car;
  engine::Vector3 m_Original;  // the knob's world position when the drag began
  engine::Vector3 CtrlDir;     // the aim on the pitch; zero when idle
  engine::Vector2 dir;         // the drag in UI world units
  engine::Ref<engine::GameObject> m_Bg;
  float m_Radius = 0.0f;
  float m_MaxRadius = 100.0f;     // full pull, canvas units
  float m_MaxWorldRadius = 1.0f;  // knob travel, UI world units

  virtual void OnStart() {}
  void OnBeginDrag(ui::PointerEventData& /*data*/) override {}
  void OnDrag(ui::PointerEventData& /*data*/) override {}
  void OnEndDrag(ui::PointerEventData& /*data*/) override {}

  // position turned about center by angle degrees around axis.
  [[nodiscard]] static engine::Vector3 RotateRound(engine::Vector3 position, engine::Vector3 center,
                                                   engine::Vector3 axis, float angle) noexcept;
  [[nodiscard]] static engine::Camera* FindUICamera();
  // The touch's world point in `camera`'s coordinates at depth 0.
  [[nodiscard]] static engine::Vector3 TouchWorldPoint(const engine::Camera* camera, engine::Vector2 screen) noexcept;

 protected:
  void Start() override;
  // The drag step the pads share: dir, m_Radius, the knob and CtrlDir, with the view angle in degrees.
  void FollowThumb(const ui::PointerEventData& data, float viewAngle);
  // The knob's distance from its rest, canvas units.
  [[nodiscard]] float KnobDistance() const noexcept;
  // Back to rest: anchored position zero, world position m_Original; CtrlDir zero.
  void ResetKnob();
};

}  // namespace FrameSync
