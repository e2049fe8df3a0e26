#pragma once
// A frame number the scripts keep on a scene object; the component has no behaviour of its own.
#include <cstdint>

#include "platform/engine/Component.h"

namespace Corvane {

class PerformanceFrameUpdate : public engine::Behaviour {
 public:
  std::int64_t frame = 0;
};

}  // namespace Corvane
