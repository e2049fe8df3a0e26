/*
 * Drives the Init login component with a fake store SDK and stub Lua modules, and checks which
 * script calls come out. A login initialises the SDK, takes the signed-in user at startup or signs
 * one in after a button press, runs the anti-addiction check and calls the scripts only when that
 * check answers with code 500. Frame() and Press() pump the fake SDK after the engine step or the
 * click, and the tests look at results after that. The log is captured throughout, so that tokens
 * can be shown to stay out of it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/platformsdk/Init.h"
#include "framework/platformsdk/PlatformSettings.h"
#include "framework/facade/AppFacade.h"
#include "framework/facade/ManagerName.h"
#include "framework/lua/LuaManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/tests/TestSupport.h"
#include "platform/store/FakeStoreSdk.h"

namespace Corvane {
namespace {

constexpr const char* kToken = "dummy-access-token";

class InitLogin : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv(PlatformSettings::kClientIdEnv, "dummyclientid00000", 1);
    setenv(PlatformSettings::kClientTokenEnv, "dummy-client-token", 1);
    // Puts the fake in place before Init exists, so that its store requests reach the fake.
    store::SetCurrent(&sdk);
    engine::GameObject::Create(Facade::kManagerObjectName);
    AppFacade::Instance().AddManager<LuaManager>(ManagerName::Lua);
    // Script modules that note every call with its arguments.
    ASSERT_TRUE(LuaManager::lua->DoString(R"(
      calls = {}
      local function note(name) return function(...) calls[#calls + 1] = name .. '(' .. table.concat({...}, ';') .. ')' end end
      UILoginPanel = { HidePlatformBtn = note('UILoginPanel.HidePlatformBtn') }
      RoomMessageMgr = { HttpLoginIn = note('RoomMessageMgr.HttpLoginIn'), GetPlatformName = note('RoomMessageMgr.GetPlatformName') }
    )").ok);
    auto* object = engine::GameObject::Create("Init");
    toggle = object->AddComponent<ui::Toggle>();
    button = object->AddComponent<ui::Button>();
    init = object->AddComponent<Init>();
    // These fields are set after the component is added but before the first Frame(), so startup
    // finds them filled.
    init->read = toggle;
    init->button = button;
  }
  void TearDown() override {
    // The fixture's members are destroyed only after TearDown, so the global pointer is cleared
    // while sdk is still alive.
    store::SetCurrent(nullptr);
    unsetenv(PlatformSettings::kClientIdEnv);
    unsetenv(PlatformSettings::kClientTokenEnv);
  }
  void Frame() {
    engine.Step(0.02f);
    sdk.Pump();
  }
  // Calls the click listeners directly without an engine step. The tests run a Frame() before the
  // first press, so that Init has started by then.
  void Press() {
    button->onClick.Invoke();
    sdk.Pump();
  }
  // Reads init->data at the moment of the call, so it gives the right text only after the login
  // has stored its record.
  [[nodiscard]] std::string ExpectedLogin() const { return "RoomMessageMgr.HttpLoginIn(platform;" + init->data + ")"; }
  // The script calls made since the last look.
  [[nodiscard]] std::vector<std::string> Calls() const {
    std::vector<std::string> seen;
    // The chunk puts an empty table in place of the old one, so each look also clears the list.
    // The stubs look up the global on every call and therefore write to the new table from then
    // on.
    for (const auto& value : LuaManager::lua->DoString("local c = calls; calls = {}; return unpack(c)").values)
      seen.push_back(value.ToText());
    return seen;
  }

  engine::testing_support::LogCapture log;
  engine::Engine engine;
  store::FakeStoreSdk sdk;
  ui::Toggle* toggle = nullptr;
  ui::Button* button = nullptr;
  Init* init = nullptr;
};

TEST_F(InitLogin, SignedInPlayerWithAcceptedAgreementLogsInAfterTheAntiAddictionCheck) {
  // Startup goes on to the SDK only if the agreement was saved earlier, so this has to come before
  // the first frame.
  engine::PlayerPrefs::SetInt(Init::kReadKey, 1);
  sdk.currentUser = store::FakeStoreSdk::MakeUser("obj-1", "Nick", kToken);
  Frame();
  EXPECT_TRUE(toggle->IsOn());
  ASSERT_EQ(sdk.initialized.size(), 1u);
  EXPECT_EQ(sdk.initialized[0].clientId, "dummyclientid00000");
  EXPECT_EQ(sdk.initialized[0].clientToken, "dummy-client-token");
  EXPECT_EQ(sdk.antiAddictionStarts, std::vector<std::string>{"obj-1"});
  ASSERT_EQ(sdk.antiAddictionInits.size(), 1u);
  EXPECT_EQ(sdk.antiAddictionInits[0].gameId, "dummyclientid00000");
  EXPECT_TRUE(sdk.antiAddictionInits[0].useStoreLogin);
  EXPECT_FALSE(sdk.antiAddictionInits[0].showSwitchAccount);
  // The order matters here: the panel's button is hidden first, then the login is sent, then the
  // name.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"UILoginPanel.HidePlatformBtn()", ExpectedLogin(),
                                             "RoomMessageMgr.GetPlatformName(Nick)"}));
  // The scripts get the platform record in its own field order, tokens included.
  const auto record = nlohmann::ordered_json::parse(init->data);
  // ordered_json keeps the order of the text. The plain json type sorts its keys and would give
  // "access_token" first.
  EXPECT_EQ(record.begin().key(), "name");
  EXPECT_EQ(record["access_token"], kToken);
  EXPECT_EQ(record.size(), 9u);
  // The record passed to the scripts holds the tokens, but none of them may be written to the log.
  EXPECT_EQ(log.Text().find(kToken), std::string::npos);
  EXPECT_EQ(log.Text().find("dummy-session-token"), std::string::npos);
  EXPECT_EQ(log.Text().find("dummy-mac-key"), std::string::npos);
}

TEST_F(InitLogin, StartWithoutUserOrAgreementWaitsForTheButton) {
  Frame();  // agreement never accepted
  EXPECT_FALSE(toggle->IsOn());
  EXPECT_TRUE(sdk.initialized.empty());
  Press();  // toggle off: nothing at all
  EXPECT_TRUE(sdk.initialized.empty());
  EXPECT_EQ(sdk.signIns, 0);

  engine::PlayerPrefs::SetInt(Init::kReadKey, 1);
  // The first Init has already started, so a second one is needed to go through startup with the
  // agreement saved.
  auto* second = engine::GameObject::Create("Init2")->AddComponent<Init>();
  second->read = toggle;
  Frame();  // agreement accepted, nobody signed in
  // A saved agreement is enough to initialise the SDK, but without a user neither the
  // anti-addiction check nor a script call follows.
  EXPECT_EQ(sdk.initialized.size(), 1u);
  EXPECT_TRUE(Calls().empty());
  EXPECT_TRUE(sdk.antiAddictionStarts.empty());
}

TEST_F(InitLogin, ButtonSignsInAndEveryAntiAddictionCodeIsHandled) {
  Frame();
  toggle->SetIsOn(true);
  sdk.signIn.user = store::FakeStoreSdk::MakeUser("obj-2", "Neo", kToken);
  struct Case {
    int code;
    const char* line;
    bool loggedIn;
  };
  // Only 500 lets the player in. 7777 stands for a code without a message of its own, which is
  // logged by number. The log is not cleared between cases, so each row needs a text that no
  // earlier row has produced.
  const Case cases[] = {{500, "登录成功", true},       {1000, "用户登出", false},
                        {1001, "切换账号", false},     {1030, "用户当前无法进行游戏", false},
                        {1050, "时长限制", false},     {9002, "实名过程中点击了关闭实名窗", false},
                        {7777, "code: 7777", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    (void)Calls();
    sdk.antiAddictionCode = c.code;
    sdk.antiAddictionMessage = "msg";
    Press();
    EXPECT_NE(log.Text().find(c.line), std::string::npos);
    EXPECT_EQ(sdk.antiAddictionStarts.back(), "obj-2");
    if (c.loggedIn) {
      // Unlike the login at startup, a login by button does not call HidePlatformBtn.
      EXPECT_EQ(Calls(), (std::vector<std::string>{ExpectedLogin(), "RoomMessageMgr.GetPlatformName(Neo)"}));
    } else {
      EXPECT_TRUE(Calls().empty());
    }
  }
  // Each press initialises the SDK and the anti-addiction service again.
  EXPECT_EQ(sdk.signIns, 7);
  EXPECT_EQ(sdk.initialized.size(), 7u);
  EXPECT_EQ(sdk.antiAddictionInits.size(), 7u);
  // The agreement was accepted only on the toggle, so it was the press that saved it.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(Init::kReadKey), 1);
  EXPECT_EQ(log.Text().find(kToken), std::string::npos);
}

TEST_F(InitLogin, CancelledOrFailedSignInStopsWithoutStoringOrStarting) {
  Frame();
  toggle->SetIsOn(true);
  // A marker value that a failed sign-in must leave as it is.
  init->data = "earlier";
  for (const store::PlatformError& error : {store::PlatformError{80002, "cancel"}, store::PlatformError{500, "boom"}}) {
    sdk.signIn.user.reset();
    sdk.signIn.error = error;
    Press();
    EXPECT_NE(log.Text().find(fmt::format("encounter exception:{} message:{}", error.code, error.message)),
              std::string::npos);
  }
  EXPECT_NE(log.Text().find("登录取消"), std::string::npos);
  // First and last match are at the same place, so the text occurs exactly once over both errors.
  EXPECT_EQ(log.Text().find("登录取消"), log.Text().rfind("登录取消"));  // only for 80002
  EXPECT_EQ(init->data, "earlier");
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(Init::kReadKey));
  EXPECT_TRUE(sdk.antiAddictionStarts.empty());
  EXPECT_TRUE(Calls().empty());

  // The start value tells a callback that ran with an empty string from one that never ran. The
  // fake still holds error 500 from the last loop turn.
  std::string answer = "unset";
  init->ClickJump([&](std::string json) { answer = std::move(json); });
  sdk.Pump();
  EXPECT_EQ(answer, "");
  init->GetCurrentUser();
  sdk.Pump();
  EXPECT_NE(log.Text().find("当前未登录"), std::string::npos);
}

TEST(InitAuthRecord, MissingOrMalformedRecordIsEmpty) {
  engine::testing_support::LogCapture log;
  for (const char* text : {"not json", "[]", "{}", R"({"authData":{}})", R"({"authData":{"p":1}})"})
    EXPECT_EQ(Init::AuthRecordJson(text), "") << text;
  // The nine fields come out in a fixed order whatever the order of the input: "kid" is given
  // first, but "name" leads the result. Absent fields are written as null, not left out.
  EXPECT_EQ(Init::AuthRecordJson(R"({"authData":{"p":{"kid":"k","name":"n"}}})"),
            R"({"name":"n","access_token":null,"kid":"k","token_type":null,"openid":null,"mac_key":null,)"
            R"("avatar":null,"mac_algorithm":null,"unionid":null})");
}

}  // namespace
}  // namespace Corvane
