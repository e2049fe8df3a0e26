/*
 * Takes a player from the accepted agreement through store sign-in to the script login. Start
 * tries this without a click for a player still signed in, and Click does it on request; both set
 * up the SDK and the anti-addiction callback, store the user's id, nickname and authorisation
 * record, and then start the anti-addiction check. Its answer comes back to OnAntiAddiction, which
 * alone leads to ScriptLogin. Each callback holds a Ref to this object and does nothing to it once
 * it is destroyed.
 */
#include "framework/platformsdk/Init.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "framework/platformsdk/PlatformSettings.h"
#include "framework/util/Util.h"
#include "platform/engine/Prefs.h"

namespace Corvane {
namespace {

// The order here is the order of the fields in the JSON text handed to the scripts.
constexpr const char* kRecordFields[] = {"name",   "access_token", "kid",           "token_type", "openid",
                                         "mac_key", "avatar",      "mac_algorithm", "unionid"};

}  // namespace

void Init::Start() {
  // Registered before the early return below, so the button works even when the automatic path
  // stops there.
  if (button != nullptr) button->onClick.AddListener([self = engine::Ref<Init>(this)] {
      if (self) self->Click();
    });
  if (read != nullptr) read->SetIsOn(engine::PlayerPrefs::GetInt(kReadKey) == 1);
  // Until the agreement is ticked, the SDK is not even initialised.
  if (read == nullptr || !read->IsOn()) return;
  InitSdk();
  store::Current().GetCurrentUser([self = engine::Ref<Init>(this)](std::optional<store::StoreUser> user) {
    // With no signed-in user the automatic path ends here, and the player has to use the button.
    if (!self || !user) return;
    self->TakeUser(*user);
    self->data = AuthRecordJson(user->json);
    if (self->data.empty()) return;
    engine::PlayerPrefs::SetInt(kReadKey, 1);
    (void)Util::CallMethod("UILoginPanel", "HidePlatformBtn");
    // A player still signed in passes the same play-time and real-name check as the button's path.
    self->InitAntiAddiction();
    store::Current().StartAntiAddiction(self->m_objectId);
  });
}

void Init::Click() {
  if (read == nullptr || !read->IsOn()) return;
  InitSdk();
  spdlog::info("初始化防沉迷");
  InitAntiAddiction();
  ClickJump([self = engine::Ref<Init>(this)](std::string userJson) {
    if (!self || userJson.empty()) return;
    std::string record = AuthRecordJson(userJson);
    // Checked before the move, so a record that cannot be read leaves data as it was and the
    // preference unwritten.
    if (record.empty()) return;
    self->data = std::move(record);
    spdlog::info("授权信息已取得, 用户ID = {}, 用户昵称 = {}", self->m_objectId, self->nickname);
    engine::PlayerPrefs::SetInt(kReadKey, 1);
    store::Current().StartAntiAddiction(self->m_objectId);
  });
}

void Init::ClickJump(std::function<void(std::string)> done) {
  // done is called on success and failure alike. If this object died while the sign-in ran, done
  // gets an empty text even though a user came back.
  store::Current().SignIn([self = engine::Ref<Init>(this), done = std::move(done)](store::SignInResult result) {
    std::string json;
    if (result.user && self) {
      self->TakeUser(*result.user);
      json = result.user->json;
      spdlog::info("用户ID = {}", self->m_objectId);
      spdlog::info("用户昵称 = {}", self->nickname);
      spdlog::info("用户头像 = {}", result.user->avatar);
    } else if (!result.user) {
      spdlog::error("encounter exception:{} message:{}", result.error.code, result.error.message);
      if (result.error.code == store::StoreSdk::kLoginCancelled) spdlog::info("登录取消");
    }
    if (done) done(std::move(json));
  });
}

void Init::GetCurrentUser() {
  store::Current().GetCurrentUser([](std::optional<store::StoreUser> user) {
    spdlog::info(user ? "已登录" : "当前未登录");
  });
}

std::string Init::AuthRecordJson(const std::string& userJson) {
  // With exceptions turned off, malformed text gives a discarded value, which is not an object and
  // so ends in the error branch below.
  const nlohmann::json user = nlohmann::json::parse(userJson, nullptr, false);
  const auto authData = user.is_object() ? user.find("authData") : user.end();
  if (!user.is_object() || authData == user.end() || !authData->is_object() || authData->empty() ||
      !authData->begin()->is_object()) {
    spdlog::error("登录用户缺少平台授权信息");
    return {};
  }
  // Takes the first entry of authData whatever its key; nlohmann::json sorts object keys, so with
  // several entries it is the alphabetically first.
  const nlohmann::json& record = *authData->begin();
  // An ordered_json keeps insertion order, where a plain json object would sort the fields by
  // name.
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const char* field : kRecordFields) {
    const auto value = record.find(field);
    // Each field is written even when absent: a record {"name":"A","kid":7} gives "name":"A" and
    // "kid":null, because only strings are copied, and the other fields are null too.
    out[field] = value != record.end() && value->is_string() ? nlohmann::ordered_json(*value) : nullptr;
  }
  return out.dump();
}

void Init::InitSdk() {
  spdlog::info("初始化平台SDK");
  store::Current().Initialize(PlatformSettings::Sdk());
}

void Init::InitAntiAddiction() {
  store::AntiAddictionConfig config;
  config.gameId = PlatformSettings::Sdk().clientId;
  // Both paths set this callback before StartAntiAddiction, so that the answer finds a receiver.
  store::Current().InitAntiAddiction(config, [self = engine::Ref<Init>(this)](int code, const std::string& message) {
    if (self) self->OnAntiAddiction(code, message);
  });
}

void Init::TakeUser(const store::StoreUser& user) {
  // The user object carries the session and access tokens: only its id and nickname are logged.
  spdlog::info("login sucess:{}", user.objectId);
  m_objectId = user.objectId;
  nickname = user.nickname;
}

void Init::OnAntiAddiction(int code, const std::string& message) {
  spdlog::info("code: {} error Message: {}", code, message);
  // Codes other than kMayPlay are logged and nothing more, so the player stays on the login
  // scene's side of the hand-over.
  switch (code) {
    case kMayPlay:
      spdlog::info("登录成功");
      ScriptLogin();
      break;
    case kSignedOut: spdlog::info("用户登出"); break;
    case kSwitchAccount: spdlog::info("切换账号"); break;
    case kCannotPlayNow: spdlog::info("用户当前无法进行游戏"); break;
    case kTimeLimit: spdlog::info("时长限制"); break;
    case kRealNameClosed: spdlog::info("实名过程中点击了关闭实名窗"); break;
    default: break;
  }
}

// Reads data and nickname when the answer arrives, so both must be filled in before
// StartAntiAddiction is called.
void Init::ScriptLogin() {
  const ::lua::LuaValue login[] = {"platform", data};
  (void)Util::CallMethod("RoomMessageMgr", "HttpLoginIn", login);
  const ::lua::LuaValue name[] = {nickname};
  (void)Util::CallMethod("RoomMessageMgr", "GetPlatformName", name);
}

}  // namespace Corvane
