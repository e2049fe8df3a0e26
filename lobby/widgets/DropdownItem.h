#pragma once
// One option page of a dropdown-driven screen: the title its dropdown lists for it.
#include <string>

#include "platform/engine/Component.h"

namespace Lobby {

class DropdownItem : public engine::Behaviour {
 public:
  std::string opTitleStr = "请输入名称";

  // "opTitleStr".
  void ReadProperties(const engine::PropertyMap& p) override { opTitleStr = p.GetString("opTitleStr", opTitleStr); }
};

}  // namespace Lobby
