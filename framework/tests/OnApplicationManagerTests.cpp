/*
 * Runs the application-level components against a simulated engine: focus and pause changes
 * forwarded to script functions, the frame rate meter, and the canvas scaler's adjustment to the
 * screen's shape. Each test builds its own engine, attaches the component under test to an object
 * in it, then drives time or application state by hand. The focus test reads its results back from
 * a script table, the other two from the C++ objects.
 */
#include "framework/lifecycle/OnApplicationManager.h"

#include <gtest/gtest.h>

#include "framework/lifecycle/Adaptation.h"
#include "framework/lifecycle/FrameRateMeter.h"
#include "framework/facade/AppFacade.h"
#include "framework/facade/ManagerName.h"
#include "framework/lua/LuaManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace Corvane {
namespace {

// The list is not emptied by reading, so each expectation repeats the calls before it.
std::string Calls() { return LuaManager::lua->DoString("return table.concat(calls, ' ')").values.at(0).ToText(); }

TEST(OnApplicationManager, FocusAndBackgroundReachTheScripts) {
  engine::Engine engine;
  engine::GameObject::Create(Facade::kManagerObjectName);
  AppFacade::Instance().AddManager<LuaManager>(ManagerName::Lua);
  AppFacade::Instance().AddManager<OnApplicationManager>(ManagerName::OnApplication);
  ASSERT_TRUE(LuaManager::lua
                  ->DoString("calls = {}\n"
                             "UILogin_PhoneCtrl = { Recover = function() calls[#calls + 1] = 'Recover' end }\n"
                             "TimerMgr = { ApplicationFocus = function(s)\n"
                             "  calls[#calls + 1] = string.format('ApplicationFocus(%.1f)', s) end }")
                  .ok);
  engine.Step(0.02f);
  engine.SetApplicationFocus(false);
  EXPECT_EQ(Calls(), "");
  // Losing focus calls nothing, while each gain calls Recover, even when the application already
  // had focus.
  engine.SetApplicationFocus(true);
  engine.SetApplicationFocus(true);
  EXPECT_EQ(Calls(), "Recover Recover");

  engine.SetApplicationPaused(true);
  // Real time passes without an engine step, so the 5.0 handed to ApplicationFocus is the length
  // of the pause.
  engine.PassRealTime(5.0);
  engine.SetApplicationPaused(false);
  EXPECT_EQ(Calls(), "Recover Recover ApplicationFocus(5.0)");
}

TEST(FrameRateMeter, TargetRateAndMeasurementWindow) {
  engine::Engine engine;
  auto* meter = engine::GameObject::Create("FrameWork")->AddComponent<FrameRateMeter>();
  meter->SetTargetframeRate(60);
  EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
  EXPECT_EQ(meter->Receive(), 60);
  // Twelve steps of 0.05 s make 0.6 s of engine time.
  for (int i = 0; i < 12; ++i) engine.Step(0.05f);  // 20 frames a second
  EXPECT_NEAR(meter->Fps(), 20.0f, 2.5f);
}

TEST(Adaptation, NarrowScreensMatchTheWidth) {
  struct Case {
    int width, height;
    float match;
  };
  // Width over height decides: 2340x1080 (2.17) and 1920x1080 (1.78) expect 1, 1024x768 (1.33)
  // expects 0.
  for (const Case& c : {Case{2340, 1080, 1.0f}, Case{1024, 768, 0.0f}, Case{1920, 1080, 1.0f}}) {
    engine::EngineConfig config;
    config.screenWidth = c.width;
    config.screenHeight = c.height;
    engine::Engine engine(config);
    auto* canvas = engine::GameObject::Create("Canvas");
    auto* scaler = canvas->AddComponent<ui::CanvasScaler>();
    // Starts at a value that no case expects, so a pass means Adaptation wrote the result.
    scaler->SetMatchWidthOrHeight(0.5f);
    canvas->AddComponent<Adaptation>()->m_CanvasScaler.push_back(scaler);
    engine.Step(0.02f);
    EXPECT_EQ(scaler->MatchWidthOrHeight(), c.match) << c.width << "x" << c.height;
  }
}

}  // namespace
}  // namespace Corvane
