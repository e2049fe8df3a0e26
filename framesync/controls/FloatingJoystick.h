#pragma once
// FloatingJoystick: what the two move joysticks share (the frame-sync SyncJoystick and the offline
// Joystick). The knob is the component's own object; its touch area places the joystick under the
// thumb (InitSet), forwards drags, and puts it back on release (OnPointUp). A drag moves the knob
// toward the thumb, at most one UI world unit from originalPos; dir is the move direction on the
// pitch: the thumb's screen offset from the joystick centre (pixels, not normalised) turned by the
// view angle. Coordinates are the UI camera's (JoyBase). Main thread only.
#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace FrameSync {

class FloatingJoystick : public engine::Behaviour {
 public:
  bool Enable = true;
  engine::Vector2 originalPos;  // world position of the joystick centre
  float radius = 0.0f;          // knob distance from the centre, 0..1 world units
  engine::Ref<engine::GameObject> bg;
  engine::Ref<ui::RectTransform> m_Point;
  engine::Vector3 dir;  // zero when released
  engine::Ref<engine::Camera> car;

  // Moves the background and the knob to (x, y) keeping their depth, makes it the centre, then
  // sets the anchored depth of both to 0.
  void InitSet(float x, float y);
  // When Enable, puts the knob and the background back at anchored position zero.
  void OnPointUp();
  [[nodiscard]] static engine::Vector3 RotateRound(engine::Vector3 position, engine::Vector3 center,
                                                   engine::Vector3 axis, float angle) noexcept;

 protected:
  void Start() override;
  // Moves the knob toward the touch; answers the thumb's screen offset from the centre as a pitch
  // vector (x, 0, y), not yet turned.
  engine::Vector3 FollowThumb(const ui::PointerEventData& data);
  // The knob back at (originalPos, depth 0).
  void ReturnKnob();
};

}  // namespace FrameSync
