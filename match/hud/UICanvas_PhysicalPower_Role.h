#pragma once
// UICanvas_PhysicalPower_Role: a stamina bar above a role that faces the main camera every frame.
// Main thread only.
#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"

namespace Match {

class UICanvas_PhysicalPower_Role : public engine::Behaviour {
 protected:
  void Update() override {
    if (const engine::Camera* camera = engine::Camera::Main()) GetTransform()->LookAt(camera->GetTransform()->Position());
  }
};

}  // namespace Match
