#pragma once
// Two try-outs that do nothing: the component F and the plain class TestEnum.
#include "platform/engine/Component.h"

namespace DevTools {

class F : public engine::Behaviour {};

class TestEnum {
 public:
  void Test(int /*value*/) const noexcept {}
};

}  // namespace DevTools
