#pragma once
// Depth-of-field settings: distances in world units, focal length in millimetres.
#include <cstdint>

#include "platform/postfx/PostProcessEffectSettings.h"

namespace postfx {

enum class KernelSize : std::uint8_t { Small, Medium, Large, VeryLarge };

class DepthOfField final : public PostProcessEffectSettings {
 public:
  ParameterOverride<float> focusDistance{10.0f};
  ParameterOverride<float> aperture{5.6f};  // f-stop
  ParameterOverride<float> focalLength{50.0f};
  ParameterOverride<KernelSize> kernelSize{KernelSize::Medium};
};

}  // namespace postfx
