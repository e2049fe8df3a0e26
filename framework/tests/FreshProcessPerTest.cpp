// Every test of this binary starts from the state of a fresh client process once its start-up has
// handed over the framework's script binding steps, whatever the tests before it (in any order,
// repeated) left in the process-wide settings and caches.
#include <gtest/gtest.h>

#include "framework/bindings/ScriptBinding.h"
#include "framework/config/AppConst.h"
#include "framework/lua/LuaManager.h"
#include "framework/tables/HerosDBModel.h"
#include "framework/tables/QualifyingLevelDBModel.h"
#include "framework/tables/RoleDBModel.h"
#include "framework/tables/ShopDBModel.h"
#include "framework/tables/ShopRpleResDBModel.h"
#include "framework/tables/TalentExcDBModel.h"
#include "net/SocketConnection.h"

namespace Corvane {
namespace {

class FreshProcessPerTest : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo& /*test*/) override {
    AppConst::Reset();
    HerosDBModel::Release();
    QualifyingLevelDBModel::Release();
    RoleDBModel::Release();
    ShopDBModel::Release();
    ShopRpleResDBModel::Release();
    TalentExcDBModel::Release();
    LuaManager::bindingSteps = {BindFrameworkScriptClasses};
    SocketConnection::SetConnectFailReport(nullptr);
  }
};

[[maybe_unused]] const bool kInstalled = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshProcessPerTest);
  return true;
}();

}  // namespace
}  // namespace Corvane
