/*
 * Polls the keyboard and axes once per frame and applies them to the sun, the camera lens and the
 * object's own position. Start sets up the lens and the cursor; Update then handles sun and lens
 * if they exist, picks moveSpeed, and moves the object using that speed.
 */
#include "devtools/Flythrough.h"

#include "platform/engine/Cursor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"

namespace DevTools {

using engine::Input;
using engine::KeyCode;
using engine::Vector3;

void Flythrough::Start() {
  if (camrig::VirtualCamera* camera = mycamera.Get()) camera->lens.fieldOfView = defaultFov;
  // The mouse stays with the flight: kept in the window and out of sight.
  engine::Cursor::SetLockState(engine::CursorLockMode::Confined);
  engine::Cursor::SetVisible(false);
}

void Flythrough::Update() {
  if (engine::GameObject* sunObject = sun.Get()) TurnSun(*sunObject->GetTransform());
  if (camrig::VirtualCamera* camera = mycamera.Get()) ChangeFov(camera->lens);

  moveSpeed = Input::GetKey(KeyCode::LeftShift) ? runSpeed : Input::GetKey(KeyCode::LeftAlt) ? dashSpeed : baseSpeed;

  engine::Transform& self = *GetTransform();
  const float vertical = Input::GetAxis("Vertical");
  const float horizontal = Input::GetAxis("Horizontal");
  // A diagonal flies no faster than 1.5 times a straight line.
  const float speed = vertical != 0.0f && horizontal != 0.0f ? moveSpeed / 1.5f : moveSpeed;
  self.SetPosition(self.Position() + self.Forward() * (speed * vertical));
  self.SetPosition(self.Position() + self.Right() * (speed * horizontal));
  // Height uses the undivided moveSpeed, so flying diagonally does not slow it: at 0.07, Space
  // adds 0.0049 units per frame.
  if (Input::GetKey(KeyCode::Space)) self.SetPosition(self.Position() + self.Up() * (moveSpeed * 0.07f));
  if (Input::GetKey(KeyCode::LeftControl)) self.SetPosition(self.Position() - self.Up() * (moveSpeed * 0.06f));
}

void Flythrough::TurnSun(engine::Transform& sunTransform) const {
  constexpr float kTurn = 0.1f;  // degrees per frame
  const auto turn = [&](KeyCode key, Vector3 axis, float degrees) {
    // World space keeps the axes fixed however the sun is already tilted.
    if (Input::GetKey(key)) sunTransform.Rotate(axis, degrees, engine::Space::World);
  };
  turn(KeyCode::E, Vector3::Up(), kTurn);
  turn(KeyCode::Q, Vector3::Up(), -kTurn);
  turn(KeyCode::Z, Vector3::Right(), -kTurn);
  turn(KeyCode::X, Vector3::Right(), kTurn);
  // Handled after the turns, so the reset wins when a turning key is held in the same frame.
  if (Input::GetKeyDown(KeyCode::T)) sunTransform.SetEulerAngles({sunX, sunY, sunZ});
}

void Flythrough::ChangeFov(camrig::LensSettings& lens) const {
  constexpr float kZoom = 0.3f;  // degrees per frame
  if (Input::GetKey(KeyCode::V)) lens.fieldOfView -= kZoom;
  if (Input::GetKey(KeyCode::B)) lens.fieldOfView += kZoom;
  // Last for the same reason: a reset overrides this frame's zoom.
  if (Input::GetKeyDown(KeyCode::N)) lens.fieldOfView = defaultFov;
}

void Flythrough::ReadProperties(const engine::PropertyMap& p) {
  // Each field passes its current value as the fallback for its property.
  sunX = p.GetFloat("sunX", sunX);
  sunY = p.GetFloat("sunY", sunY);
  sunZ = p.GetFloat("sunZ", sunZ);
  defaultFov = p.GetFloat("defaultFov", defaultFov);
  baseSpeed = p.GetFloat("baseSpeed", baseSpeed);
  runSpeed = p.GetFloat("runSpeed", runSpeed);
  dashSpeed = p.GetFloat("dashSpeed", dashSpeed);
}

}  // namespace DevTools
