#pragma once
// Marks, on a female skeleton template, where the hair (and hat) and the back piece are attached.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace Presentation {

class GetSkinChild : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> m_Hair;
  engine::Ref<engine::GameObject> m_Back;

  // "m_Hair", "m_Back": paths below this object of the two anchors.
  void ReadProperties(const engine::PropertyMap& properties) override;

 protected:
  void Awake() override;

 private:
  std::string hairPath_, backPath_;
};

}  // namespace Presentation
