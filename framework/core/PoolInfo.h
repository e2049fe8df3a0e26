#pragma once
// Settings of a pool of copies of a template scene object.
#include <string>

#include "platform/engine/GameObject.h"

namespace Corvane {

struct PoolInfo {
  std::string poolName;
  engine::Ref<engine::GameObject> prefab;  // the template the pool copies
  int poolSize = 0;
  bool fixedSize = false;
};

}  // namespace Corvane
