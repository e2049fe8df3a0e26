#pragma once
// A camera's projection mode (headless: nothing is rendered, the mode is observable state).
#include "platform/engine/Component.h"

namespace engine {

class Camera : public Behaviour {
 public:
  [[nodiscard]] bool Orthographic() const noexcept { return orthographic_; }
  void SetOrthographic(bool value) noexcept { orthographic_ = value; }
  // "orthographic".
  void ReadProperties(const PropertyMap& p) override { orthographic_ = p.GetBool("orthographic", orthographic_); }

 private:
  bool orthographic_ = false;
};

}  // namespace engine
