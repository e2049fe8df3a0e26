#pragma once
// The goal-celebration title: the scorer's name and a goal text. Rich text is escaped so a
// player's chosen name shows as written. Main thread only.
#include <string>

#include "platform/engine/Component.h"
#include "platform/ui/Graphic.h"

namespace Presentation {

class CelebrateCamera : public engine::Behaviour {
 public:
  engine::Ref<ui::Text> m_PlayerName_Text;
  engine::Ref<ui::Text> m_PlayerGoInGoad_Text;

  void SetNameAndGoadText(const std::string& name, const std::string& GoadIn);

  // "m_PlayerName_Text", "m_PlayerGoInGoad_Text": paths below this object of the two texts.
  void ReadProperties(const engine::PropertyMap& properties) override;

 protected:
  void Awake() override;

 private:
  std::string namePath_, goalPath_;
};

}  // namespace Presentation
