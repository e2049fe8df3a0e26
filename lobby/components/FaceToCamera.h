#pragma once
// Turns its object every late update so that its forward axis points at cameraObject; with
// reverseZ, a further half turn about its own up axis puts its back to the camera (as flat text
// and quads need). Without a camera object it does nothing.
#include "platform/engine/Component.h"

namespace EZComponent {

class FaceToCamera : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> cameraObject;
  bool reverseZ = false;

  // "reverseZ".
  void ReadProperties(const engine::PropertyMap& p) override { reverseZ = p.GetBool("reverseZ", reverseZ); }

 protected:
  void LateUpdate() override;
};

}  // namespace EZComponent
