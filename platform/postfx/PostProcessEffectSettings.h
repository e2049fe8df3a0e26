#pragma once
// The settings of one effect of a post-processing profile. Every value is a parameter with an
// override flag: a value whose flag is off is not applied (the stack's default serves instead).
#include <memory>

namespace postfx {

template <class T>
struct ParameterOverride {
  T value{};
  bool overrideState = false;
};

class PostProcessEffectSettings {
 public:
  PostProcessEffectSettings(const PostProcessEffectSettings&) = delete;
  PostProcessEffectSettings& operator=(const PostProcessEffectSettings&) = delete;
  virtual ~PostProcessEffectSettings() = default;

  ParameterOverride<bool> enabled{true, false};

 protected:
  PostProcessEffectSettings() = default;
};

}  // namespace postfx
