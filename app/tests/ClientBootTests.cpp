#include "app/ClientBoot.h"

#include <gtest/gtest.h>

#include "framework/config/AppConst.h"
#include "framework/facade/AppFacade.h"
#include "framework/facade/ManagerName.h"
#include "framework/startup/Managers.h"
#include "platform/engine/Engine.h"
#include "platform/store/FakeStoreSdk.h"

namespace {

TEST(ClientBoot, BootsWithTheEmbeddedOrTheGivenConfiguration) {
  struct Case {
    std::optional<std::string> text;
    int frameRate;
    bool updateMode;
  };
  for (const Case& c :
       {Case{app::DefaultConfigText(), 30, false},
        Case{std::string("[Config]\nGameFrameRate=50\n"), 50, true}, Case{std::nullopt, 30, true}}) {
    engine::Engine engine;
    Corvane::AppFacade commands;  // one boot per process normally; register the start-up commands again
    Corvane::AppConst::GameFrameRate = -1;
    app::BootClient(c.text);
    EXPECT_EQ(Corvane::AppConst::GameFrameRate, c.frameRate);
    EXPECT_EQ(Corvane::AppConst::UpdateMode, c.updateMode);
    EXPECT_EQ(Corvane::AppConst::WebUrl, "http://127.0.0.1:10000/android/");
    auto& facade = Corvane::AppFacade::Instance();
    EXPECT_NE(facade.GetManager<Corvane::LuaManager>(Corvane::ManagerName::Lua), nullptr);
    EXPECT_NE(facade.GetManager<Corvane::GameManager>(Corvane::ManagerName::Game), nullptr);
    engine.Step(1.0F / 30);
    // This engine has no device folders: the boot stops at once and says so in the loading view.
    EXPECT_EQ(app::CurrentBootStatus().state, app::BootState::Failed);
    EXPECT_EQ(app::CurrentBootStatus().message, Corvane::GameManager::kFailedText);
    EXPECT_TRUE(engine.QuitRequested());
  }
}

TEST(ClientBoot, TheMainLoopDeliversTheStoreSdkCompletions) {
  store::FakeStoreSdk sdk;
  sdk.currentUser = store::FakeStoreSdk::MakeUser("object-1", "nick", "dummy-access-token");
  store::SetCurrent(&sdk);
  engine::Engine engine;
  Corvane::AppFacade commands;
  app::BootClient(app::DefaultConfigText());
  std::optional<std::string> seen;
  store::Current().GetCurrentUser(
      [&](std::optional<store::StoreUser> user) { seen = user ? user->objectId : ""; });
  EXPECT_FALSE(seen) << "never inside the call";
  engine.Step(1.0F / 30);
  EXPECT_EQ(seen, "object-1");
  store::SetCurrent(nullptr);
}

}  // namespace
