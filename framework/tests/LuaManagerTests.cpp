/*
 * Exercises the life of the Lua state: creation with its bindings, script bundles, calls from C++,
 * the frame pump and closing. The fixture switches bundle mode on and debug mode off, then adds a
 * LuaManager whose state is reached through the static LuaManager::lua. Scripts are packed below a
 * data path of the test's own, registered with SetupSearchBundles and started with StartScripts,
 * or tests define small modules directly with DoString. Destroying or closing the manager resets
 * the static pointer, after which calls report nothing found instead of failing.
 */
#include "framework/lua/LuaManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "framework/config/AppConst.h"
#include "framework/facade/AppFacade.h"
#include "framework/facade/ManagerName.h"
#include "framework/lua/ScriptStart.h"
#include "framework/util/Util.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/lua/ScriptBundle.h"
#include "platform/lua/ScriptPacker.h"
#include "platform/lua/Stack.h"

namespace Corvane {
namespace {

using ::lua::LuaValue;

// Places the engine's device folders under the given root, so that the files it writes there stay
// within a folder the test can delete.
engine::EngineConfig DeviceUnder(const std::string& root) {
  engine::EngineConfig config;
  config.paths = engine::DevicePaths::UnderRoot(root);
  return config;
}

class LuaManagerTest : public ::testing::Test {
 protected:
  // The members below are initialised before this body runs, so the saved modes hold the values
  // from before the two assignments.
  LuaManagerTest() {
    AppConst::LuaBundleMode = true;
    AppConst::DebugMode = false;
    engine::GameObject::Create(Facade::kManagerObjectName);
    manager = AppFacade::Instance().AddManager<LuaManager>(ManagerName::Lua);
  }
  // AppConst is static and would carry this test's modes into the next one. The data path also
  // contains the device folder, so one removal clears both.
  ~LuaManagerTest() override {
    AppConst::LuaBundleMode = savedBundleMode;
    AppConst::DebugMode = savedDebugMode;
    std::filesystem::remove_all(dataPath);
  }
  // The fixture scripts packed below a data path of this test's own.
  std::vector<std::string> PackFixture() {
    return ::lua::PackScriptTree(CORVANE_FIXTURE_SCRIPTS, dataPath + "lua", ".assetbundle").value();
  }
  std::string Eval(const std::string& expression) {
    // Prefixes the expression with return and reads the first result. An expression that fails or
    // gives nothing has no first value, and at(0) then throws, which fails the test.
    return LuaManager::lua->DoString("return " + expression).values.at(0).ToText();
  }

  const bool savedBundleMode = AppConst::LuaBundleMode;
  const bool savedDebugMode = AppConst::DebugMode;
  // The process id keeps runs in parallel processes apart. The closing slash is needed because
  // paths are built by plain concatenation, as in dataPath + "lua".
  const std::string dataPath =
      (std::filesystem::temp_directory_path() / ("luamanager_" + std::to_string(::getpid()))).string() + "/";
  // Must stay declared after dataPath, since members are initialised in the order of declaration
  // and the device root is built from it.
  engine::Engine engine{DeviceUnder(dataPath + "device")};
  LuaManager* manager = nullptr;
};

TEST_F(LuaManagerTest, CallMethodByModuleAndFunction) {
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(LuaManager::lua->DoString(R"(
    Game = { OnInitOK = function() end, Pair = function(a, b) return a .. b, #b end,
             Fail = function() error('script fault') end }
    Base = { Inherited = function() end }
    Child = setmetatable({}, { __index = Base })
  )").ok);
  struct Case {
    const char* module;
    const char* func;
    bool called;
    std::size_t results;
  };
  // A function without results still counts as called, with an empty list. "Child" reaches
  // Inherited just through its metatable, and the lookup does not follow __index, so nothing is
  // called. A script error gives the same empty optional as a missing function.
  const std::vector<Case> cases = {
      {"Game", "OnInitOK", true, 0},  {"Game", "Pair", true, 2},        {"Game", "Missing", false, 0},
      {"NoModule", "OnInitOK", false, 0}, {"Child", "Inherited", false, 0}, {"Game", "Fail", false, 0},
  };
  const std::vector<LuaValue> args = {LuaValue("ab"), LuaValue(std::vector<std::uint8_t>{1, 2, 3})};
  for (const Case& c : cases) {
    const auto result = Util::CallMethod(c.module, c.func, args);
    ASSERT_EQ(result.has_value(), c.called) << c.module << "." << c.func;
    if (result) {
      EXPECT_EQ(result->size(), c.results) << c.module << "." << c.func;
    }
  }
  const auto pair = Util::CallMethod("Game", "Pair", args).value();
  // The byte vector arrives in Lua as a string, so it can be joined to "ab", and its length is 3.
  EXPECT_EQ(pair[0].ToText(), "ab\x01\x02\x03");
  EXPECT_EQ(pair[1].ToText(), "3");
  EXPECT_TRUE(Util::CallMethod("Game", "OnInitOK").has_value()) << "the state stays usable after a script error";
  manager->LuaGC();
}

// A name called before is looked up again on every call: whatever the script put at the name since
// is what runs, also from inside a call through the same name and past the cache's capacity.
TEST_F(LuaManagerTest, CallMethodFollowsWhatTheScriptPutsAtTheName) {
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(LuaManager::lua->DoString("Game = { Which = function() return 'first' end }").ok);
  // Returns "none" both when nothing was called and when the call gave no result, so the table
  // below needs a single column for the outcome.
  const auto which = [] {
    const auto result = Util::CallMethod("Game", "Which");
    return result && !result->empty() ? result->at(0).ToText() : std::string("none");
  };
  struct Step {
    const char* script;
    const char* called;
  };
  // The steps build on one another. An empty script changes nothing: the last one shows that the
  // function swapped in during the outer call stays in place after that call has returned.
  const std::vector<Step> steps = {
      {"", "first"},
      {"Game.Which = function() return 'second' end", "second"},
      {"Game = { Which = function() return 'new table' end }", "new table"},
      {"Game.Which = nil", "none"},
      {"Game.Which = function() return 'back' end", "back"},
      {"Game = 5", "none"},
      // The outer call swaps the function before calling in again by the same name.
      {"Game = { Which = function() Game.Which = function() return 'swapped' end "
       "return 'outer ' .. Corvane.Util.CallMethod('Game', 'Which', {})[1] end }",
       "outer swapped"},
      {"", "swapped"},
  };
  for (const Step& step : steps) {
    ASSERT_TRUE(LuaManager::lua->DoString(step.script).ok) << step.script;
    EXPECT_EQ(which(), step.called) << step.script;
  }
  // Three times the capacity forces entries out of the cache. Each module returns its own number,
  // so a call that hit another module's entry would show.
  for (int i = 0; i < 3 * static_cast<int>(ScriptCallCache::kCapacity); ++i) {
    const std::string module = "M" + std::to_string(i);
    ASSERT_TRUE(
        LuaManager::lua->DoString(module + " = { F = function() return " + std::to_string(i) + " end }").ok);
    EXPECT_EQ(Util::CallMethod(module, "F").value().at(0).ToText(), std::to_string(i));
  }
  EXPECT_EQ(which(), "swapped");
  // CallFunction takes module and function as one dotted name; M7 dates from early in the loop and
  // still has to resolve.
  EXPECT_EQ(manager->CallFunction("M7.F", {}).call.values.at(0).ToText(), "7");
}

TEST_F(LuaManagerTest, ScriptsReachTheMessageSetsAndTheirCodec) {
  ASSERT_NE(manager, nullptr);
  // Makes a round trip through both codecs: the message is filled in Lua, serialised by Util and
  // decoded by the pb module. The fields come back as 7 and "t", and the check for CallMethod adds
  // "true". The wrapping function is needed because Eval accepts an expression only.
  EXPECT_EQ(Eval(R"((function()
    local login = Msg.C2S_LOGIN.New()
    login.userId = 7
    login.token = 't'
    local back = require('pb').decode('Msg.C2S_LOGIN', Corvane.Util.SerializeC2S_LOGIN(login))
    return back.userId .. back.token .. tostring(Corvane.Util.CallMethod ~= nil)
  end)())"),
            "7ttrue");
}

TEST_F(LuaManagerTest, CallMethodWithoutTheManagerCallsNothing) {
  engine::Object::Destroy(manager);
  // Destruction is completed by the frame, and the static pointer is null after it.
  engine.Step(0.02f);
  EXPECT_EQ(LuaManager::lua, nullptr);
  EXPECT_FALSE(Util::CallMethod("Game", "OnInitOK").has_value());
  Util::ClearMemory();  // nothing to collect, nothing to fail
}

TEST_F(LuaManagerTest, ClearMemoryCollectsTheScriptGarbage) {
  ASSERT_NE(manager, nullptr);
  // The collector is stopped first, as it could otherwise free the 20000 small tables before the
  // first measurement and leave ClearMemory nothing to show.
  ASSERT_TRUE(LuaManager::lua->DoString("collectgarbage('stop'); junk = {}; for i = 1, 20000 do junk[i] = { i } end; junk = nil").ok);
  const auto before = std::stod(Eval("collectgarbage('count')"));
  Util::ClearMemory();
  EXPECT_LT(std::stod(Eval("collectgarbage('count')")), before / 2);
}

TEST_F(LuaManagerTest, BootRunsTheBundledScriptsAndThePump) {
  EXPECT_EQ(PackFixture(), (std::vector<std::string>{"lua_logic.assetbundle"}));
  // The return value is the number of bundles registered, here the one just packed. This has to
  // come before StartScripts, which loads the scripts from it.
  EXPECT_EQ(manager->SetupSearchBundles(dataPath), 1u);
  ASSERT_TRUE(StartScripts(*manager));
  ASSERT_NE(manager->loop, nullptr);
  EXPECT_EQ(Eval("Game.started"), "true");
  engine.Step(0.1f);
  engine.Step(0.1f);
  const auto status = Util::CallMethod("Game", "Status").value();
  ASSERT_EQ(status.size(), 2u);
  // The second result has reached 2 after the two steps, so the pump did call into the scripts
  // once a frame.
  EXPECT_EQ(status[1].ToText(), "2");
  // The two bytes cross over as a Lua string, so the script records the size 2 next to the id
  // 1001.
  const std::vector<LuaValue> socket = {LuaValue(std::int32_t{1001}), LuaValue(std::vector<std::uint8_t>{9, 9})};
  EXPECT_EQ(Util::CallMethod("Network", "OnSocket", socket).value().at(0).ToText(), "1");
  EXPECT_EQ(Eval("Network.received[1].id .. ':' .. Network.received[1].size"), "1001:2");
}

TEST_F(LuaManagerTest, BundlesAreSkippedInDebugModeOrWhenDamaged) {
  PackFixture();
  AppConst::DebugMode = true;
  // The bundle is still intact at this point, so the 0 comes from debug mode alone.
  EXPECT_EQ(manager->SetupSearchBundles(dataPath), 0u);
  AppConst::DebugMode = false;

  // Opening for both reading and writing keeps the existing content. One byte is overwritten in
  // place, and the length stays the same.
  std::fstream bundle(dataPath + "lua/lua_logic.assetbundle", std::ios::in | std::ios::out | std::ios::binary);
  bundle.seekp(20);
  bundle.put('\x7f');
  bundle.close();
  EXPECT_EQ(manager->SetupSearchBundles(dataPath), 0u) << "a corrupt bundle is not registered";
  // With no bundle registered the start script cannot be found, so starting reports false and Game
  // is never defined.
  EXPECT_FALSE(StartScripts(*manager));
  const ::lua::CallResult missing = manager->DoFile("Logic/Game");
  EXPECT_EQ(missing.error.substr(0, missing.error.find('\n')), "cannot open Logic/Game: No such file or directory");
  EXPECT_FALSE(LuaManager::lua->GetFunction("Game.OnInitOK", false).IsAlive()) << "OnInitOK never ran";

  // The manifest is the file named like its folder, lua/lua, and it lists the bundles to register.
  std::filesystem::remove(dataPath + "lua/lua");
  EXPECT_EQ(manager->SetupSearchBundles(dataPath), 0u) << "no manifest, no bundles";
}

TEST_F(LuaManagerTest, ManifestNamesThatLeaveTheScriptFolderAreRefused) {
  PackFixture();
  // Sound bundles where the names point, so only the name check can keep them out.
  std::filesystem::copy_file(dataPath + "lua/lua_logic.assetbundle", dataPath + "outside.assetbundle");
  const std::string absolute = dataPath + "lua/lua_logic.assetbundle";
  // Replaces the packer's manifest. The first name climbs out of the folder; the second is
  // absolute and is refused although it points to the very bundle that the third one names
  // properly.
  ASSERT_TRUE(::lua::ScriptBundleWriter()
                  .AddManifest({"../outside.assetbundle", absolute, "lua_logic.assetbundle"})
                  .WriteFile(dataPath + "lua/lua"));
  EXPECT_EQ(manager->SetupSearchBundles(dataPath), 1u);
}

TEST_F(LuaManagerTest, OutsideBundleModeScriptsAreLooseFiles) {
  // The fixture's manager was created in bundle mode, so it is destroyed, and a frame lets that
  // finish, before the mode changes and another is added.
  engine::Object::Destroy(manager);
  engine.Step(0.02f);
  AppConst::LuaBundleMode = false;
  manager = AppFacade::Instance().AddManager<LuaManager>(ManagerName::Lua);
  const std::filesystem::path dir = AppConst::FrameworkRoot() + "/Lua/Logic";
  std::filesystem::create_directories(dir);
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // when DoFile reads it. The script is asked for without its extension.
  std::ofstream(dir / "Game.lua") << "Game = { loose = true }";
  EXPECT_EQ(manager->SetupSearchBundles(dataPath), 0u);
  ASSERT_TRUE(manager->DoFile("Logic/Game").ok);
  EXPECT_EQ(Eval("Game.loose"), "true");
}

TEST_F(LuaManagerTest, ScriptErrorsInThePumpDoNotStopTheFrame) {
  ASSERT_TRUE(manager->InitStart());
  // A second InitStart on the same manager returns false.
  EXPECT_FALSE(manager->InitStart()) << "once per process";
  // The failing listener is added first, so ticks reaching 2 shows that later listeners run in the
  // same frame and that the beat goes on in the next.
  ASSERT_TRUE(LuaManager::lua->DoString(R"(
    ticks, fixed = 0, 0
    UpdateBeat:Add(function() error('frame fault') end)
    UpdateBeat:Add(function() ticks = ticks + 1 end)
    FixedUpdateBeat:Add(function(step) fixed = fixed + step end)
  )").ok);
  engine.Step(0.05f);
  engine.Step(0.05f);
  EXPECT_EQ(Eval("ticks"), "2");
  // The two steps add up to 0.1 seconds, enough for at least one fixed update. The sum is compared
  // as text, so its exact value does not matter.
  EXPECT_NE(Eval("fixed"), "0");
}

TEST_F(LuaManagerTest, CloseEndsThePumpAndTheState) {
  ASSERT_TRUE(manager->InitStart());
  // Called from C++, Close takes effect at once. The step after it checks that a frame without a
  // state or a pump runs through, and later calls report missing or failed.
  manager->Close();
  EXPECT_EQ(LuaManager::lua, nullptr);
  EXPECT_EQ(manager->loop, nullptr);
  engine.Step(0.02f);
  EXPECT_TRUE(manager->CallFunction("Game.OnInitOK", {}).missing);
  EXPECT_FALSE(manager->DoFile("Logic/Game").ok);
}

TEST_F(LuaManagerTest, ScriptsCloseTheStateAtTheEndOfTheFrameAndCannotSwapIt) {
  ASSERT_TRUE(manager->InitStart());
  EXPECT_EQ(Eval("LuaManager.lua ~= nil"), "true");
  EXPECT_NE(LuaManager::lua->DoString("LuaManager.lua = nil").error.find("read-only"), std::string::npos);
  LuaManager::lua->Globals().Set("manager", manager);
  // A close asked for by a script waits for the end of the frame, because the state is still
  // running that script. The pointer is therefore still set after this line and null after the
  // step.
  ASSERT_TRUE(LuaManager::lua->DoString("manager:Close() stillHere = true").ok) << "the calling script runs on";
  EXPECT_NE(LuaManager::lua, nullptr);
  engine.Step(0.02f);
  EXPECT_EQ(LuaManager::lua, nullptr);
  EXPECT_EQ(manager->loop, nullptr);
}

// Each step sees what the steps before it bound, as a library above the framework extends it.
TEST(LuaManagerBindingSteps, ANewStateRunsTheHandedStepsInOrder) {
  engine::Engine engine;
  engine::GameObject::Create(Facade::kManagerObjectName);
  // Assigned before the manager is added, since the steps run when its state is created.
  LuaManager::bindingSteps = {
      [](::lua::LuaState& state) { state.Globals().Set("bound", std::string("framework")); },
      [](::lua::LuaState& state) {
        // Reads what the first step left and extends it to "framework,match". In the opposite
        // order the first step would overwrite this value and leave "framework" alone, so the
        // comparison also proves the order.
        state.Globals().Set("bound",
                            state.Globals().Get<std::string>("bound").value_or("nothing") + ",match");
      }};
  AppFacade::Instance().AddManager<LuaManager>(ManagerName::Lua);
  ASSERT_NE(LuaManager::lua, nullptr);
  EXPECT_EQ(LuaManager::lua->DoString("return bound").values.at(0).ToText(), "framework,match");
  // Nothing else is bound.
  EXPECT_EQ(LuaManager::lua->DoString("return LuaHelper == nil").values.at(0).ToText(), "true");
}

}  // namespace
}  // namespace Corvane
