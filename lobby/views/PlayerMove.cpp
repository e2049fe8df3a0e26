/*
 * Moves and optionally turns an object from the two input axes, once per frame. Update asks
 * ForwardFrame which way is forward, rotates the input into that direction, then applies speed and
 * turning. The key actions are checked separately, so they work while standing still.
 */
#include "lobby/views/PlayerMove.h"

#include "platform/camrig/Damper.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/PropertyMap.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Time.h"

namespace Lobby {

using engine::Input;
using engine::Quaternion;
using engine::Vector3;

namespace {
constexpr float kTiny = 0.001f;  // shorter directions are taken as none
}  // namespace

Vector3 PlayerMove::ForwardFrame() const {
  Vector3 forward = Vector3::Forward();
  if (!worldDirection) {
    const engine::Camera* camera = engine::Camera::Main();
    // Without a main camera there is no usable direction, and Update then takes the input along
    // the world axes.
    forward = camera != nullptr ? GetTransform()->Position() - camera->GetTransform()->Position() : Vector3{};
  }
  // Dropping the height keeps movement level however steeply the camera looks down.
  forward.y = 0.0f;
  return forward.Normalized();
}

void PlayerMove::Update() {
  Vector3 move{Input::GetAxis("Horizontal"), 0.0f, Input::GetAxis("Vertical")};
  if (move.Magnitude() > 0.0f) {
    const Vector3 forward = ForwardFrame();
    // With forward at (1, 0, 0), pressing straight ahead turns (0, 0, 1) into (1, 0, 0).
    if (forward.Magnitude() > kTiny) move = Quaternion::LookRotation(forward, Vector3::Up()) * move;
    if (move.Magnitude() > kTiny) {
      engine::Transform& self = *GetTransform();
      const float dt = engine::Time::DeltaTime();
      self.SetPosition(self.Position() + move * (speed * dt));
      if (rotatePlayer) {
        // Damping the amount 1 gives the share of the remaining turn to make in this frame.
        const float share = camrig::Damper::Damp(1.0f, rotationDamping, dt);
        self.SetRotation(Quaternion::Slerp(self.Rotation(), Quaternion::LookRotation(move), share));
      }
    }
  }
  if (Input::GetKeyDown(engine::KeyCode::Space) && spaceAction) spaceAction();
  if (Input::GetKeyDown(engine::KeyCode::Return) && enterAction) enterAction();
}

void PlayerMove::ReadProperties(const engine::PropertyMap& p) {
  speed = p.GetFloat("speed", speed);
  worldDirection = p.GetBool("worldDirection", worldDirection);
  rotatePlayer = p.GetBool("rotatePlayer", rotatePlayer);
  rotationDamping = p.GetFloat("rotationDamping", rotationDamping);
}

}  // namespace Lobby
