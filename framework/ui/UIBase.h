#pragma once
// Settings on the root of a panel template, read when the panel is opened and closed; no behaviour.
#include "framework/ui/UIBronDir.h"
#include "platform/engine/Component.h"
#include "platform/engine/PropertyMap.h"

namespace Corvane {

class UIBase : public engine::Behaviour {
 public:
  float m_delay = 0.2F;                   // seconds of the entry and exit animations
  UIBronDir m_BronWay = UIBronDir::None;  // how the panel enters and leaves

  // "m_delay", "m_BronWay" (the way's number).
  void ReadProperties(const engine::PropertyMap& p) override {
    m_delay = p.GetFloat("m_delay", m_delay);
    m_BronWay = static_cast<UIBronDir>(p.GetInt("m_BronWay", static_cast<int>(m_BronWay)));
  }
};

}  // namespace Corvane
