/*
 * Checks the device-facing helpers against a simulated device: the notch-aware screen fit, the
 * clipboard and the link to an Android host. The device's state is static, so tests reset it at
 * both ends to keep registrations, orientation and clipboard text from reaching the next test. The
 * screen-fit tests go through Run, which sets up the device, creates the component and turns the
 * screen; the result is read back from a Lua variable.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/device/AndroidPlugin.h"
#include "framework/device/CopyHelper.h"
#include "framework/device/SceneObjectUtil.h"
#include "framework/device/ShiPei.h"
#include "framework/facade/AppFacade.h"
#include "framework/facade/ManagerName.h"
#include "framework/lua/LuaManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/tests/TestSupport.h"

namespace Corvane {
namespace {

using engine::Device;
using engine::ScreenOrientation;

class ShiPeiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Device::Reset();
    engine::GameObject::Create(Facade::kManagerObjectName);
    AppFacade::Instance().AddManager<LuaManager>(ManagerName::Lua);
    // Stands in for the scripts' own DataManager: each call appends its side to `sides`, so the
    // string shows both the number and the order of the calls.
    ASSERT_TRUE(LuaManager::lua->DoString(
                    "sides = '' DataManager = { GetIsHasNotch = function(side) sides = sides .. side end }")
                    .ok);
  }
  void TearDown() override { Device::Reset(); }
  [[nodiscard]] std::string Sides() const { return LuaManager::lua->DoString("return sides").values.at(0).ToText(); }
  // The screen fit on a host whose helper answers `notch` (none: no helper class), checked, then
  // turned through `turns` one frame each.
  std::string Run(std::optional<bool> notch, const std::vector<ScreenOrientation>& turns,
                  ScreenOrientation start = ScreenOrientation::LandscapeLeft) {
    // Must be registered before CheckNotchScreen asks for it. With no value nothing is registered,
    // which is the case of a host without the helper.
    if (notch) Device::RegisterStaticBool(ShiPei::kNotchClass, ShiPei::kNotchMethod, [v = *notch] { return v; });
    if (fit != nullptr) {  // one screen fit at a time
      engine::Object::Destroy(fit->GetGameObject());
      // The destroyed fit has to clear Instance within this frame, before the next one is created.
      engine.Step(0.016f);
      EXPECT_EQ(ShiPei::Instance, nullptr);
    }
    Device::SetOrientation(start);
    fit = engine::GameObject::Create("ShiPei")->AddComponent<ShiPei>();
    EXPECT_EQ(ShiPei::Instance, fit);
    fit->CheckNotchScreen();
    for (ScreenOrientation o : turns) {
      Device::SetOrientation(o);
      engine.Step(0.016f);
    }
    return Sides();
  }

  engine::testing_support::LogCapture log;
  engine::Engine engine;
  ShiPei* fit = nullptr;
};

TEST_F(ShiPeiTest, NotchedDeviceTellsTheScriptsTheSideAtStartAndAtEachTurn) {
  using enum ScreenOrientation;
  // The start in LandscapeLeft gives 1 and the turn to LandscapeRight gives 2. The repeated
  // LandscapeRight and Portrait add nothing, and the return to LandscapeLeft gives 1 again.
  EXPECT_EQ(Run(true, {LandscapeRight, LandscapeRight, Portrait, LandscapeLeft}), "121");
  EXPECT_EQ(fit->curOrientation, LandscapeLeft);
}

TEST_F(ShiPeiTest, PortraitOrNoNotchCallsNothing) {
  using enum ScreenOrientation;
  EXPECT_EQ(Run(true, {PortraitUpsideDown}, Portrait), "");
  // `sides` is not cleared between two runs in one test, so the empty result here covers the run
  // above too.
  EXPECT_EQ(Run(false, {LandscapeRight, LandscapeLeft}), "");
  EXPECT_FALSE(fit->hasNotch);
}

TEST_F(ShiPeiTest, HostWithoutTheHelperClassHasNoNotchLoggedOnce) {
  using enum ScreenOrientation;
  EXPECT_EQ(Run(std::nullopt, {LandscapeRight}), "");
  EXPECT_FALSE(fit->hasNotch);
  fit->CheckNotchScreen();
  const std::string text = log.Text();
  const auto first = text.find("刘海屏查询失败");
  // Once per process: a run of this test after another one of the suite logs nothing new.
  EXPECT_EQ(first, text.rfind("刘海屏查询失败"));
}

TEST(CopyHelper, CopyAndPasteThroughTheSystemBuffer) {
  Device::Reset();
  EXPECT_EQ(CopyHelper::PasteString(), "");
  CopyHelper::CopyString("房间号 1234");
  EXPECT_EQ(CopyHelper::PasteString(), "房间号 1234");
  // Writes to the same buffer as CopyString, so the paste below sees the new text.
  CopyHelper::CopyStringEditor("b");
  EXPECT_EQ(CopyHelper::PasteString(), "b");
  Device::Reset();
}

TEST(AndroidPlugin, TakesTheHostActivityWhenThereIsOneAndLogsHostMessages) {
  engine::testing_support::LogCapture log;
  engine::Engine engine;
  Device::Reset();
  auto* object = engine::GameObject::Create("Plugin");
  EXPECT_FALSE(SceneObjectUtil::AddOrGetComponent<AndroidPlugin>(object)->m_androidObj);  // headless
  // Registered after the first plugin was made and before the second, which finds the activity
  // when it is created.
  Device::RegisterStaticObject(AndroidPlugin::kPlayerClass, AndroidPlugin::kActivityField, "activity");
  auto* plugin = engine::GameObject::Create("Plugin2")->AddComponent<AndroidPlugin>();
  EXPECT_EQ(plugin->m_androidObj, "activity");
  plugin->HostMethod1("one");
  plugin->HostMethod2("two");
  EXPECT_NE(log.Text().find("HostMethod1: one"), std::string::npos);
  EXPECT_NE(log.Text().find("HostMethod2: two"), std::string::npos);
  // An object that has the component keeps it.
  auto* again = SceneObjectUtil::AddOrGetComponent<AndroidPlugin>(object);
  EXPECT_EQ(object->GetComponents<AndroidPlugin>().size(), 1u);
  // Asking twice returns the same component instead of adding another.
  EXPECT_EQ(SceneObjectUtil::AddOrGetComponent<AndroidPlugin>(object), again);
  Device::Reset();
}

}  // namespace
}  // namespace Corvane
