#include <gtest/gtest.h>

#include <string>

#include "framework/bindings/GestureBinding.h"
#include "framework/input/InputManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/lua/Class.h"
#include "platform/lua/LuaState.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/tests/UiFixture.h"

namespace Corvane {
namespace {

constexpr const char* kScript = R"(
  log = {}
  local function note(tag)
    return function(g, key) log[#log + 1] = tag .. ":" .. g.type .. ":" .. key.name end
  end
  A, B, C = note("A"), note("B"), note("C")
  function Fails(g, key) error("listener failed") end
  function Log() local s = table.concat(log, ",") log = {} return s end
)";

// Taps land on x < 100 over "ball" (scene) and "button" (UI), elsewhere on nothing.
class InputManagerTest : public ::testing::Test {
 protected:
  InputManagerTest() {
    lua::Class<engine::GameObject>(state, "GameObject").Property("name", [](const engine::GameObject& g) { return g.GetName(); });
    BindGestureClass(state);
    EXPECT_TRUE(state.DoString(kScript).ok);
    manager = engine::GameObject::Create("GameManager")->AddComponent<InputManager>();
    manager->Recognizer()->SetObjectPicker([this](engine::Vector2 p) { return p.x < 100 ? ball : nullptr; });
    manager->Recognizer()->SetUIPicker([this](engine::Vector2 p) { return p.x < 100 ? button : nullptr; });
  }
  lua::LuaFunction Fn(const char* name) { return state.GetFunction(name); }
  void Tap(float x) {
    engine.GetInput().TouchDown(0, {x, 10});
    engine.Step(0.02f);
    engine.GetInput().TouchUp(0, {x, 10});
    engine.Step(0.02f);
    engine.Step(0.5f);  // no double taps between cases
  }
  std::string Log() { return state.DoString("return Log()").values.at(0).ToText(); }

  engine::Engine engine;
  lua::LuaState state;
  engine::GameObject* ball = engine::GameObject::Create("ball");
  engine::GameObject* button = engine::GameObject::Create("button");
  engine::GameObject* other = engine::GameObject::Create("other");
  InputManager* manager = nullptr;
};

TEST_F(InputManagerTest, TapsReachGlobalAndPickedListenersFromInjectedTouches) {
  manager->AddEvent("TouchSimpleTap", nullptr, Fn("A"));
  manager->AddEvent("TouchSimpleTap", nullptr, Fn("B"));
  manager->AddEvent("TouchSimpleTap", ball, Fn("C"));
  manager->AddEvent("TouchSimpleTap", button, Fn("A"));
  manager->AddEvent("TouchSimpleTap", other, Fn("B"));
  Tap(50);  // registered during the first frame's end: the tap of this frame pair already sees them
  EXPECT_EQ(Log(), "A:TouchSimpleTap:GameManager,B:TouchSimpleTap:GameManager,C:TouchSimpleTap:ball,"
                   "A:TouchSimpleTap:button");
  Tap(500);  // nothing picked: only the global listeners
  EXPECT_EQ(Log(), "A:TouchSimpleTap:GameManager,B:TouchSimpleTap:GameManager");
  manager->AddEvent("TouchStart", nullptr, Fn("C"));
  manager->AddEvent("TouchUp", nullptr, Fn("C"));
  engine.Step(0.02f);
  Tap(500);
  EXPECT_EQ(Log(), "C:TouchStart:GameManager,A:TouchSimpleTap:GameManager,B:TouchSimpleTap:GameManager,"
                   "C:TouchUp:GameManager");
}

TEST_F(InputManagerTest, RegistrationsChangeAtTheEndOfTheFrame) {
  // Added and removed in one frame: the remove finds nothing yet, so the listener stays.
  manager->AddEvent("TouchSimpleTap", ball, Fn("A"));
  manager->RemoveEvent("TouchSimpleTap", *ball);
  engine.Step(0.02f);
  Tap(50);
  EXPECT_EQ(Log(), "A:TouchSimpleTap:ball");
  // A second add for the object replaces its function; a remove takes effect at the frame's end.
  manager->AddEvent("TouchSimpleTap", ball, Fn("B"));
  engine.Step(0.02f);
  Tap(50);
  EXPECT_EQ(Log(), "B:TouchSimpleTap:ball");
  manager->RemoveEvent("TouchSimpleTap", *ball);
  EXPECT_EQ(manager->Events().at("TouchSimpleTap").size(), 1u);
  engine.Step(0.02f);
  EXPECT_TRUE(manager->Events().at("TouchSimpleTap").empty());
  // Remove at once, then add in the same frame: only the new registration is left.
  manager->AddEvent("TouchSimpleTap", button, Fn("C"));
  engine.Step(0.02f);
  manager->Remove("TouchSimpleTap");
  manager->AddEvent("TouchSimpleTap", ball, Fn("A"));
  engine.Step(0.02f);
  Tap(50);
  EXPECT_EQ(Log(), "A:TouchSimpleTap:ball");
  manager->ClearEvents();
  Tap(50);
  EXPECT_EQ(Log(), "");
}

TEST_F(InputManagerTest, ScriptErrorsEndTheRelayAndReleasedHandlesAreSkipped) {
  lua::LuaFunction released = Fn("A");
  manager->AddEvent("TouchSimpleTap", nullptr, released);
  manager->AddEvent("TouchSimpleTap", nullptr, Fn("B"));
  manager->AddEvent("TouchSimpleTap", nullptr, Fn("Fails"));
  manager->AddEvent("TouchSimpleTap", nullptr, Fn("C"));
  engine.Step(0.02f);
  released.Dispose();
  Tap(500);
  EXPECT_EQ(Log(), "B:TouchSimpleTap:GameManager");  // "A" released, "C" after the error
  Tap(500);
  EXPECT_EQ(Log(), "B:TouchSimpleTap:GameManager");  // the next gesture is relayed again
}

TEST_F(InputManagerTest, CancelledTwoFingerGestureSwitchesPinchAndTwistBackOn) {
  manager->Recognizer()->SetPinchEnabled(false);
  manager->Recognizer()->SetTwistEnabled(false);
  manager->AddEvent("TouchCancel2Fingers", nullptr, Fn("A"));
  engine.GetInput().TouchDown(0, {500, 10});
  engine.GetInput().TouchDown(1, {700, 10});
  engine.Step(0.02f);
  engine.GetInput().TouchMove(1, {900, 10});  // a pinch, but pinching is off
  engine.Step(0.02f);
  engine.GetInput().TouchUp(1, {900, 10});
  engine.Step(0.02f);
  EXPECT_EQ(Log(), "A:TouchCancel2Fingers:GameManager");
  EXPECT_TRUE(manager->Recognizer()->PinchEnabled());
  EXPECT_TRUE(manager->Recognizer()->TwistEnabled());
}

// Without a picker set by anyone, the manager's recognizer finds the UI under a finger through the
// event system: with UI compatibility on, a tap on a raycast image starts no gesture, one beside it
// does.
class InputManagerUiTest : public ui::testing_support::UiFixture {};

TEST_F(InputManagerUiTest, TheDefaultUiPickerLeavesTouchesOnTheUiToTheUi) {
  auto* manager = engine::GameObject::Create("GameManager")->AddComponent<InputManager>();
  Element("Button", root, {0, 0}, {100, 100})->GetGameObject()->AddComponent<ui::Image>();
  manager->Recognizer()->SetUICompatibility(true);
  int taps = 0;
  manager->Recognizer()->Subscribe(gesture::GestureEvent::SimpleTap, [&taps](const gesture::Gesture&) { ++taps; });
  for (const float x : {960.0f, 1400.0f}) {
    engine.GetInput().TouchDown(0, {x, 540});
    engine.Step(0.02f);
    engine.GetInput().TouchUp(0, {x, 540});
    engine.Step(0.02f);
    engine.Step(0.5f);
  }
  EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace Corvane
