#pragma once
// Flythrough: turns its object into a keyboard-driven free camera that also turns the scene's sun.
// Every frame, in this order (moves are per frame, not scaled by the frame time):
//   sun      "e" / "q" held: turn it by +0.1 / -0.1 degrees about the world's vertical axis; "z" / "x"
//            held: by -0.1 / +0.1 degrees about the world x axis; "t" pressed: Euler angles back to
//            (sunX, sunY, sunZ);
//   lens     "v" / "b" held: field of view -0.3 / +0.3 degrees; "n" pressed: back to defaultFov;
//   speed    moveSpeed = runSpeed while Left Shift is held, else dashSpeed while Left Alt is held,
//            else baseSpeed;
//   flight   along its own forward by moveSpeed x the "Vertical" axis, then along its own right by
//            moveSpeed x the "Horizontal" axis, each divided by 1.5 when both axes are non-zero;
//   height   Space held: up along its own up by moveSpeed x 0.07; Left Control held: down by
//            moveSpeed x 0.06.
// The lens is that of the virtual camera `mycamera`, set to defaultFov at the first frame, when the
// cursor is also confined to the window and hidden. Without a sun or a camera their keys do
// nothing. Main thread only.
#include "platform/camrig/VirtualCamera.h"

namespace DevTools {

class Flythrough : public engine::Behaviour {
 public:
  float moveSpeed = 0.07f;  // this frame's speed, units per frame
  engine::Ref<engine::GameObject> sun;
  engine::Ref<camrig::VirtualCamera> mycamera;
  float sunX = 0.0f;
  float sunY = 0.0f;
  float sunZ = 0.0f;
  float defaultFov = 60.0f;
  float baseSpeed = 0.07f;
  float runSpeed = 0.3f;
  float dashSpeed = 2.0f;

  // "sunX", "sunY", "sunZ", "defaultFov", "baseSpeed", "runSpeed", "dashSpeed".
  void ReadProperties(const engine::PropertyMap& properties) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  void TurnSun(engine::Transform& sunTransform) const;
  void ChangeFov(camrig::LensSettings& lens) const;
};

}  // namespace DevTools
