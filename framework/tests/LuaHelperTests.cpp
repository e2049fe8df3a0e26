/*
 * Checks what Lua scripts can reach through the LuaHelper and AppConst bindings. The fixture puts
 * three managers on the manager object and adds a ring buffer to the default logger. Run turns a
 * script's first result or its error into a string, so most checks are plain comparisons, and
 * Logged searches the captured lines. The logger and AppConst are shared by the whole process, so
 * what a test changes there is put back.
 */
#include "framework/bindings/LuaHelper.h"

#include <gtest/gtest.h>

#include <spdlog/sinks/ringbuffer_sink.h>

#include "framework/config/AppConst.h"
#include "framework/facade/AppFacade.h"
#include "framework/facade/ManagerName.h"
#include "framework/lua/LuaManager.h"
#include "framework/startup/Managers.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace Corvane {
namespace {

class LuaHelperTest : public ::testing::Test {
 protected:
  LuaHelperTest() {
    // The object has to exist before AddManager is called, because the managers are added as
    // components to it.
    engine::GameObject::Create(Facade::kManagerObjectName);
    AppFacade::Instance().AddManager<LuaManager>(ManagerName::Lua);
    panel = AppFacade::Instance().AddManager<PanelManager>(ManagerName::Panel);
    AppFacade::Instance().AddManager<DataManager>(ManagerName::Data);
    spdlog::default_logger()->sinks().push_back(logs);
  }
  // Removes the last sink, which is the fixture's own as long as a test leaves no further sink
  // behind it.
  ~LuaHelperTest() override { spdlog::default_logger()->sinks().pop_back(); }
  std::string Run(const std::string& code) {
    const ::lua::CallResult r = LuaManager::lua->DoString(code);
    // A script error may continue with a traceback, so just its first line is kept; without a line
    // break find gives npos and substr takes the whole text. Success without results reads as an
    // empty string.
    return r.ok ? (r.values.empty() ? "" : r.values[0].ToText()) : "error: " + r.error.substr(0, r.error.find('\n'));
  }
  bool Logged(const std::string& text) {
    for (const std::string& line : logs->last_formatted()) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

  engine::Engine engine;
  PanelManager* panel = nullptr;
  // Holds the latest 32 lines, so a message has to be looked for before that many others follow
  // it.
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> logs = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(32);
};

TEST_F(LuaHelperTest, ScriptsReachManagersByKey) {
  struct Case {
    const char* code;
    const char* expected;
  };
  // The network and sound managers were not added by the fixture, so their getters give nil
  // instead of an error. Unknown type names and missing functions also read as nil.
  const std::vector<Case> cases = {
      {"return tostring(LuaHelper.GetPanelManager()):match('^PanelManager') ~= nil", "true"},
      {"return LuaHelper.GetPanelManager() == LuaHelper.GetPanelManager()", "true"},
      {"return LuaHelper.GetDataManager().enabled", "true"},
      {"return LuaHelper.GetNetManager() == nil and LuaHelper.GetSoundManager() == nil", "true"},
      {"return LuaHelper.GetType('Corvane.Util') == Corvane.Util", "true"},
      {"return LuaHelper.GetType('Corvane.Nothing') == nil", "true"},
      {"return Corvane.Util.CallMethod('Corvane', 'Missing', {}) == nil", "true"},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.code), c.expected) << c.code;
}

TEST_F(LuaHelperTest, DestroyedManagerReadsAsDestroyed) {
  // The global keeps a script reference beyond the component's life. Afterwards the getter gives
  // nil, while using the old reference raises an error that names the type.
  ASSERT_EQ(Run("held = LuaHelper.GetPanelManager() return held.enabled"), "true");
  engine::Object::Destroy(panel);
  engine.Step(0.02f);
  EXPECT_EQ(Run("return LuaHelper.GetPanelManager() == nil"), "true");
  EXPECT_NE(Run("return held.enabled").find("got destroyed PanelManager"), std::string::npos);
}

TEST_F(LuaHelperTest, PayloadHelpersCallAliveCallbacksAndAlwaysLog) {
  EXPECT_EQ(Run("got = {} LuaHelper.OnCallLuaFunc('abc', function(s) got[#got + 1] = s end) return got[1]"), "abc");
  EXPECT_TRUE(Logged("OnCallLuaFunc length:>>3"));
  // Without a callback the payload is still logged, and got keeps its single entry.
  EXPECT_EQ(Run("LuaHelper.OnCallLuaFunc('abcd', nil) return #got"), "1");
  EXPECT_TRUE(Logged("OnCallLuaFunc length:>>4"));
  EXPECT_EQ(Run("LuaHelper.OnJsonCallFunc('{\"a\":\"\xe6\xb1\x89\"}', function(s) got[#got + 1] = s end) return got[2]"),
            "{\"a\":\"\xe6\xb1\x89\"}");
  // The length counts characters, not bytes: six before the Chinese character, the character
  // itself and two after it make 9, although it takes three bytes in UTF-8. The spelling "lenght"
  // is part of the expected text.
  EXPECT_TRUE(Logged("OnJsonCallback data:>>{\"a\":\"\xe6\xb1\x89\"} lenght:>>9"));
  EXPECT_NE(Run("LuaHelper.OnJsonCallFunc(5, nil)").find("bad argument #1 to 'LuaHelper.OnJsonCallFunc'"),
            std::string::npos);
}

TEST_F(LuaHelperTest, ScriptsReadAndWriteAppConst) {
  // Saved and restored by hand; EXPECT failures do not leave the test, so the last line still runs
  // after one.
  const int saved = AppConst::GameFrameRate;
  EXPECT_EQ(Run("AppConst.GameFrameRate = 50 return AppConst.GameFrameRate"), "50");
  EXPECT_EQ(AppConst::GameFrameRate, 50);
  EXPECT_EQ(Run("return AppConst.AppName"), AppConst::AppName);
  EXPECT_NE(Run("AppConst.GameFrameRate = 'fast'").find("integer expected, got string"), std::string::npos);
  AppConst::GameFrameRate = saved;
}

}  // namespace
}  // namespace Corvane
