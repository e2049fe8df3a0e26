#pragma once
// Settings of a help screen: its background and reference size. Nothing reads them yet.
#include "platform/engine/Component.h"
#include "platform/ui/Graphic.h"

namespace Lobby {

class HelpUIResponse : public engine::Behaviour {
 public:
  engine::Ref<ui::Image> background;
  float uiWidth = 1920.0f;
  float uiHeight = 1080.0f;

  // "uiWidth", "uiHeight".
  void ReadProperties(const engine::PropertyMap& p) override {
    uiWidth = p.GetFloat("uiWidth", uiWidth);
    uiHeight = p.GetFloat("uiHeight", uiHeight);
  }
};

}  // namespace Lobby
