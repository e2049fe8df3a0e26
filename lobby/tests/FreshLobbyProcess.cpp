// Every test of this binary starts as a fresh client process would once its start-up has handed the
// framework's, the lobby's and the frame-sync path's binding steps to the script manager, whatever earlier tests left in
// the process-wide settings and table caches.
#include <gtest/gtest.h>

#include "framesync/bindings/FramesyncBinding.h"
#include "framework/bindings/ScriptBinding.h"
#include "framework/config/AppConst.h"
#include "framework/lua/LuaManager.h"
#include "framework/tables/ShopDBModel.h"
#include "framework/tables/ShopRpleResDBModel.h"
#include "lobby/bindings/LobbyBindings.h"

namespace Lobby {
namespace {

class FreshLobbyProcess : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo& /*test*/) override {
    Corvane::AppConst::Reset();
    Corvane::ShopDBModel::Release();
    Corvane::ShopRpleResDBModel::Release();
    Corvane::LuaManager::bindingSteps = {Corvane::BindFrameworkScriptClasses, BindLobbyScriptClasses,
                                         FrameSync::BindFramesyncScriptClasses};
  }
};

[[maybe_unused]] const bool kInstalled = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshLobbyProcess);
  return true;
}();

}  // namespace
}  // namespace Lobby
