#include "app/ClientBoot.h"

#include <gtest/gtest.h>

#include "framework/config/AppConst.h"
#include "framework/facade/AppFacade.h"
#include "framework/facade/ManagerName.h"
#include "framework/startup/Managers.h"
#include "platform/engine/Engine.h"

namespace {

TEST(ClientBoot, BootsWithTheBuiltInOrTheGivenConfiguration) {
  struct Case {
    std::optional<std::string> text;
    int frameRate;
  };
  for (const Case& c : {Case{std::nullopt, 30}, Case{std::string("[Config]\nGameFrameRate=50\n"), 50}}) {
    engine::Engine engine;
    Corvane::AppFacade commands;  // one boot per process normally; register the start-up commands again
    Corvane::AppConst::GameFrameRate = -1;
    app::BootClient(c.text);
    EXPECT_EQ(Corvane::AppConst::GameFrameRate, c.frameRate);
    EXPECT_EQ(Corvane::AppConst::WebUrl, "http://127.0.0.1:10000/android/");
    auto& facade = Corvane::AppFacade::Instance();
    EXPECT_NE(facade.GetManager<Corvane::LuaManager>(Corvane::ManagerName::Lua), nullptr);
    EXPECT_NE(facade.GetManager<Corvane::GameManager>(Corvane::ManagerName::Game), nullptr);
    engine.Step(1.0F / 30);
  }
}

}  // namespace
