// Every test of this binary starts from the state a fresh client process has once its start-up has
// handed over the framework's script binding steps, whatever the tests before it (in any order,
// repeated) left behind.
#include <gtest/gtest.h>

#include "framework/bindings/ScriptBinding.h"
#include "framework/lua/LuaManager.h"

namespace Corvane {
namespace {

class FreshProcessPerTest : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo& /*test*/) override {
    LuaManager::bindingSteps = {BindFrameworkScriptClasses};
  }
};

[[maybe_unused]] const bool kInstalled = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshProcessPerTest);
  return true;
}();

}  // namespace
}  // namespace Corvane
