// The framework driven from script alone, through the client's script state (LuaManager's, built
// with the framework's binding step): the gesture relay, the key-value store, scene loads, the
// worker and delayed calls. The native side only plays the device: it steps frames, touches the
// screen and serves files; every registration, call and check is the script's.
#include <chrono>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "framework/facade/AppFacade.h"
#include "framework/facade/ManagerName.h"
#include "framework/startup/Managers.h"
#include "framework/testing/PackageTree.h"
#include "framework/testing/ResourceServer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/SceneManager.h"
#include "platform/lua/Stack.h"

namespace Corvane {
namespace {

namespace fs = std::filesystem;
using testing::PackageTree;

// Only the engine is owned here. Input and ball are plain pointers to objects living in the
// engine, so they must not be used after TearDown resets it. The script state is reached through
// the static LuaManager::lua.
class ScriptBindingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder carries the test's name, so the tests of this fixture do not share stored files.
    root = PackageTree::FreshFolder(std::string("scriptbinding-") +
                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    engine::EngineConfig config;
    config.paths = engine::DevicePaths::UnderRoot(root);
    engine = std::make_unique<engine::Engine>(config);
    // Marked to survive scene loads, because AsyncSceneLoads goes on using the managers after a
    // load. The ball is marked the same way.
    engine::Object::DontDestroyOnLoad(engine::GameObject::Create(Facade::kManagerObjectName));
    AppFacade& facade = AppFacade::Instance();
    facade.AddManager<LuaManager>(ManagerName::Lua);
    facade.AddManager<ThreadManager>(ManagerName::Thread);
    facade.AddManager<LoadSceneManager>(ManagerName::Scene);
    input = facade.AddManager<InputManager>(ManagerName::Input);
    facade.AddManager<DataManager>(ManagerName::Data);
    facade.AddManager<InvokeManager>(ManagerName::Invoke);
    ball = engine::GameObject::Create("ball");
    engine::Object::DontDestroyOnLoad(ball);
    // Stands in for picking by camera: a touch left of x = 100 hits the ball, any other hits
    // nothing. So Tap(50) is on the ball and Tap(500) is beside it.
    input->Recognizer()->SetObjectPicker([this](engine::Vector2 p) { return p.x < 100 ? ball : nullptr; });
  }
  void TearDown() override {
    // The engine's paths lie under root, so it is shut down before the folder is deleted.
    engine.reset();
    fs::remove_all(root);
  }
  // Runs a chunk; "" when it ran, else its error's first line.
  static std::string Script(const std::string& code) {
    // A failed assert inside the chunk comes back as its message, so comparing with "" prints the
    // script's own reason when a test fails.
    const ::lua::CallResult r = LuaManager::lua->DoString(code);
    return r.ok ? "" : r.error.substr(0, r.error.find('\n'));
  }
  // An error in the condition or a missing value also gives false. Use it with EXPECT_TRUE only:
  // expecting false would pass on a misspelled name too.
  static bool Holds(const std::string& condition) {
    const ::lua::CallResult r = LuaManager::lua->DoString("return " + condition);
    return r.ok && !r.values.empty() && r.values[0].ToText() == "true";
  }
  void Frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) engine->Step(dt);
  }
  // Press and release fall into separate frames at the same point. The last half second also keeps
  // two calls in a row apart in time.
  void Tap(float x) {
    engine->GetInput().TouchDown(0, {x, 10});
    engine->Step(0.02f);
    engine->GetInput().TouchUp(0, {x, 10});
    engine->Step(0.02f);
    engine->Step(0.5f);
  }

  fs::path root;
  std::unique_ptr<engine::Engine> engine;
  InputManager* input = nullptr;
  engine::GameObject* ball = nullptr;
};

TEST_F(ScriptBindingTest, GestureRelay) {
  // A nil object listens to taps anywhere, and its key is then named after the manager object; the
  // second listener wants taps on the ball only.
  ASSERT_EQ(Script(R"lua(
    taps = {}
    local input = LuaHelper.GetInputManager()
    input:AddEvent("TouchSimpleTap", nil, function(g, key) taps[#taps + 1] = g.type .. "@" .. key.name end)
    input:AddEvent("TouchSimpleTap", GameObject.Find("ball"), function(g, key) taps[#taps + 1] = "ball" end)
    input:AddEvent("TouchStart", nil, function(g, key) taps[#taps + 1] = "start" end)
  )lua"), "");
  engine->Step(0.02f);  // registrations land at the end of the frame
  Tap(50);
  Tap(500);
  // The first tap gives start, the general listener and the ball; the second, beside the ball,
  // gives only the first two, five entries in all.
  EXPECT_TRUE(Holds("table.concat(taps, ',') == 'start,TouchSimpleTap@GameManager,ball,start,TouchSimpleTap@GameManager'"));
  // RemoveEvent insists on an object although AddEvent takes nil, so the general tap listener
  // stays. Remove takes just the event name and drops the TouchStart listener. Emptying taps at
  // the end leaves only later gestures to compare.
  ASSERT_EQ(Script(R"lua(
    local input = LuaHelper.GetInputManager()
    local ok, err = pcall(input.RemoveEvent, input, "TouchSimpleTap", nil)
    assert(not ok and err:find("bad argument #2 to 'InputManager:RemoveEvent' %(GameObject expected, got nil%)"), err)
    input:RemoveEvent("TouchSimpleTap", GameObject.Find("ball"))
    input:Remove("TouchStart")
    taps = {}
  )lua"), "");
  // Removals get a frame to take effect, as the registrations did.
  engine->Step(0.02f);
  Tap(50);
  EXPECT_TRUE(Holds("table.concat(taps, ',') == 'TouchSimpleTap@GameManager'"));
}

TEST_F(ScriptBindingTest, KeyValueStore) {
  // The last argument chooses between a key of the current player (false) and a common one (true).
  // With the ID 42, x is stored as 42x, so reading the common x finds nothing and gives -1.
  // Booleans are kept as integers, and the stored 2 does not read as true. Missing numbers read as
  // -1 and missing text as "". The value 0.5 is exact in binary, so the equality test on it holds.
  ASSERT_EQ(Script(R"lua(
    local data = LuaHelper.GetDataManager()
    assert(DataManager.Instance == data)
    data:SetID("42")
    assert(data:GetID() == "42")
    data:SaveIntDate("x", 5, false)
    assert(data:GetIntData("x", false) == 5)
    assert(data:GetIntData("x", true) == -1, "common keys are not prefixed")
    data:SaveBoolDate("b", true, true)
    assert(data:GetIntData("b", true) == 1 and data:GetBoolData("b", true))
    data:SaveIntDate("two", 2, true)
    assert(not data:GetBoolData("two", true))
    data:SaveFloatDate("volume", 0.5, false)
    assert(data:GetFloatData("volume", false) == 0.5 and data:GetFloatData("none", false) == -1)
    data:SaveStrDate("name", "球员", false)
    assert(data:GetStrData("name", false) == "球员" and data:GetStrData("none", false) == "")
  )lua"), "");
  // The default of -7 differs from the stored 5 and from the -1 of the store itself, so a missing
  // key cannot look like a hit.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("42x", -7), 5) << "stored under the player's prefix";
  ASSERT_EQ(Script("LuaHelper.GetDataManager():CallDataManager()"), "");
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("42x"));
}

TEST_F(ScriptBindingTest, AsyncSceneLoads) {
  // The scene's builder creates MainGameRoot, the mark by which the script tells whether the scene
  // is active.
  engine::SceneManager::RegisterScene("MainGame", [](engine::Scene) { engine::GameObject::Create("MainGameRoot"); }, 4);
  engine::SceneManager::RegisterScene("Court01_CD", [](engine::Scene) {}, 2);
  // The callback sets loaded to true only if MainGameRoot does not exist yet, which records the
  // order of callback and activation. The progress display calls the script's global
  // LoadingPanel.UpdateLoading, so that table has to be set before the load starts.
  ASSERT_EQ(Script(R"lua(
    shown, progress = {}, {}
    LoadingPanel = { UpdateLoading = function(text, value) shown[#shown + 1] = text end }
    local scenes = LuaHelper.GetLoadSceneManager()
    -- Called in the step that shows 100%; the scene activates right after it.
    scenes:LoadSceneAsync("MainGame", function() loaded = GameObject.Find("MainGameRoot") == nil end)
  )lua"), "");
  // This is ten seconds of engine time. At 2 % a step the gap needs about 228 steps to fall below
  // one hundredth of its start, so a much smaller frame count would end before 100%.
  Frames(100);  // the display closes 2 % of its gap per physics step
  EXPECT_TRUE(Holds("loaded == true"));
  EXPECT_TRUE(Holds("GameObject.Find('MainGameRoot') ~= nil"));
  EXPECT_TRUE(Holds("shown[#shown] == '100%'"));
  // More than two texts show that the display climbed in steps and did not jump to the end.
  EXPECT_TRUE(Holds("#shown > 2"));
  // Two loads run at the same time here: one reports through a progress function, the other only
  // through the returned operation, which is not yet done when the call returns. An unregistered
  // scene gives nil and raises no error.
  ASSERT_EQ(Script(R"lua(
    local scenes = LuaHelper.GetLoadSceneManager()
    scenes:LoadSceneAsync("Court01_CD", function() court = true end, function(p) progress[#progress + 1] = p end)
    op = scenes:LoadSceneAsync("MainGame")
    assert(op.isDone == false and op.progress < 1)
    assert(scenes:LoadSceneAsync("NoSuchScene") == nil)
  )lua"), "");
  Frames(10);
  EXPECT_TRUE(Holds("court == true and progress[#progress] == 1 and op.isDone"));
}

TEST_F(ScriptBindingTest, WorkerDownloadsAFile) {
  PackageTree::WriteFile(root / "server/pack/a.bin", PackageTree::Bytes(5000, 9));
  testing::ResourceServer server(root / "server");
  const fs::path file = root / "downloaded/a.bin";
  // The target folder is made beforehand, and the paths go in as globals, which avoids quoting
  // them inside the chunk.
  fs::create_directories(file.parent_path());
  LuaManager::lua->Globals().Set("url", server.BaseUrl() + "pack/a.bin");
  LuaManager::lua->Globals().Set("file", file.string());
  // Script arrays count from 1, so evParams[2] is the second entry, the target file.
  ASSERT_EQ(Script(R"lua(
    got = {}
    local job = ThreadEvent.New("UpdateDownload", {url, file})
    assert(job.Key == "UpdateDownload" and job.evParams[2] == file)
    ThreadManager.Instance:AddEvent(job, function(data) got[#got + 1] = data.evName .. "=" .. data.evParam end)
  )lua"), "");
  // The download takes real time, not engine time, so the limit is on the wall clock. The loop
  // just stops when time runs out; the check after it is repeated to turn that into a failure.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!Holds("got[#got] == 'UpdateDownload=' .. file") && std::chrono::steady_clock::now() < deadline) {
    engine->Step(0.01f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(Holds("got[#got] == 'UpdateDownload=' .. file"));
  EXPECT_EQ(PackageTree::Read(file), PackageTree::Bytes(5000, 9));
}

TEST_F(ScriptBindingTest, DelayedCallsAndTheirArguments) {
  // A delay of 0 still waits for a frame, and a nil argument reaches the function as nil, not as a
  // missing call. A nil function is refused at once with an error.
  ASSERT_EQ(Script(R"lua(
    fired = {}
    local invoke = LuaHelper.GetInvokeMgr()
    assert(InvokeManager.Instance == invoke)
    invoke:InvokeFunction(0.5, function(obj) fired[#fired + 1] = obj.name end, GameObject.Find("ball"))
    invoke:InvokeFunction(0, function(obj) fired[#fired + 1] = tostring(obj) end, nil)
    local ok, err = pcall(invoke.InvokeFunction, invoke, 1, nil, nil)
    assert(not ok and err:find("a function to call is required"), err)
  )lua"), "");
  // Frames last 0.1 s. After one, only the call without delay has run; after four, at 0.4 s, the
  // ball's call is still waiting; after six, at 0.6 s, it has run. No check falls on 0.5 s itself,
  // where rounding could decide.
  Frames(1);
  EXPECT_TRUE(Holds("table.concat(fired, ',') == 'nil'"));
  Frames(3);
  EXPECT_TRUE(Holds("#fired == 1"));
  Frames(2);
  EXPECT_TRUE(Holds("table.concat(fired, ',') == 'nil,ball'"));
}

TEST_F(ScriptBindingTest, SceneObjectsAndTransforms) {
  // The child keeps its local (1, 2, 3), so moving the root to (10, 0, 0) puts it at (11, 2, 3) in
  // the world. GetChild counts from 0. Clearing the parent keeps the world position, so x stays
  // 11. Asking for an unknown component type gives nil, while the next test shows AddComponent
  // raising an error for one.
  ASSERT_EQ(Script(R"lua(
    local root = GameObject.New("root")
    local child = GameObject.New("child")
    child.transform:SetParent(root.transform, false)
    child.transform.localPosition = Vector3.New(1, 2, 3)
    root.transform.position = Vector3.New(10, 0, 0)
    assert(root.transform.childCount == 1 and root.transform:GetChild(0) == child.transform)
    assert(root.transform:Find("child") == child.transform and child.transform.parent == root.transform)
    local p = child.transform.position
    assert(p.x == 11 and p.y == 2 and p.z == 3, p.x)
    child.tag, child.layer = "Ball", 5
    assert(child:CompareTag("Ball") and child.layer == 5 and child.transform.gameObject == child)
    child.transform.parent = nil
    assert(root.transform.childCount == 0 and child.transform.position.x == 11)
    assert(child.transform:GetComponent("NoSuchType") == nil)
  )lua"), "");
}

TEST_F(ScriptBindingTest, IntervalTickerWithAScriptTarget) {
  // The target is a plain script table: the timer calls its TimerUpdate with the table as self.
  // AddComponent must return the same object that GetComponent finds later.
  ASSERT_EQ(Script(R"lua(
    ticks = 0
    timer = GameObject.Find("GameManager"):AddComponent("Corvane.TimerManager")
    assert(GameObject.Find("GameManager"):GetComponent("Corvane.TimerManager") == timer)
    clock = TimerInfo.New("Clock", { TimerUpdate = function(self) ticks = ticks + 1 end })
    timer:AddTimerEvent(clock)
    assert(not pcall(GameObject.AddComponent, GameObject.Find("GameManager"), "NoSuchType"))
  )lua"), "");
  Frames(1);  // its first frame starts it with the 1 s setting and ticks at once
  EXPECT_TRUE(Holds("ticks == 1 and clock.tick == 1 and timer.Interval == 1"));
  // Ten frames make one second, exactly one interval, so one more tick is due.
  Frames(10);
  EXPECT_TRUE(Holds("ticks == 2"));
  // Stops this target only; the timer is not told to stop, so the unchanged count shows that the
  // event is being skipped.
  ASSERT_EQ(Script("timer:StopTimerEvent(clock)"), "");
  Frames(10);
  EXPECT_TRUE(Holds("ticks == 2"));
  // The new half-second interval brings two ticks within the next five frames. The event's own
  // counter reaches 4 as well, so the time spent stopped was not counted.
  ASSERT_EQ(Script("timer:ResumeTimerEvent(clock) timer:StartTimer(0.5)"), "");
  Frames(5);
  EXPECT_TRUE(Holds("ticks == 4 and clock.tick == 4"));
  // Removal is carried out at the next tick, and StopTimer holds the ticks back. The timer
  // therefore has to be started again below before the event is really dropped.
  ASSERT_EQ(Script("timer:RemoveTimerEvent(clock) timer:StopTimer()"), "");
  ASSERT_EQ(Script("timer:StartTimer(0.5)"), "");
  Frames(10);
  EXPECT_TRUE(Holds("ticks == 4")) << "removed at the tick after RemoveTimerEvent, without ticking";
}

}  // namespace
}  // namespace Corvane
