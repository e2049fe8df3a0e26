#pragma once
// PlayerMove: walks its object over the ground with the "Horizontal" and "Vertical" input axes.
// Every frame the axes (x, z) are turned into a forward frame - world forward with worldDirection,
// else the ground direction from the main camera to the object (no turn without a camera) - and the
// object moves by them x speed x frame time; with rotatePlayer it also turns toward the move by the
// camera rig's damping of rotationDamping seconds. Space going down calls spaceAction, Return
// enterAction (each when set). Main thread only.
#include <functional>

#include "platform/engine/Component.h"

namespace Lobby {

class PlayerMove : public engine::Behaviour {
 public:
  float speed = 5.0f;  // units per second at a full axis
  bool worldDirection = false;
  bool rotatePlayer = true;
  float rotationDamping = 0.5f;  // seconds
  std::function<void()> spaceAction;
  std::function<void()> enterAction;

  // "speed", "worldDirection", "rotatePlayer", "rotationDamping".
  void ReadProperties(const engine::PropertyMap& properties) override;

 protected:
  void Update() override;

 private:
  [[nodiscard]] engine::Vector3 ForwardFrame() const;
};

}  // namespace Lobby
