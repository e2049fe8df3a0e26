#pragma once
// The login scene's behaviour: the user-agreement toggle and the login button, store-platform sign-in,
// the anti-addiction start, and the hand-over of the platform's authorisation record and the nickname
// to the scripts ("RoomMessageMgr"."HttpLoginIn", "GetPlatformName"). Works through store::Current();
// every step continues when the SDK calls back (main thread). A player only reaches the script login
// after the anti-addiction service answered 500, on the button's path and on the automatic one.
// Tokens in the user object and in `data` are never logged: ids and nicknames only.
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/store/StoreSdk.h"
#include "platform/ui/Selectable.h"

namespace Corvane {

class Init : public engine::Behaviour {
 public:
  enum class channelType { own = 0, platform = 1 };
  static constexpr const char* kReadKey = "read";  // preference: 1 once the agreement was accepted

  // Anti-addiction result codes.
  static constexpr int kMayPlay = 500;
  static constexpr int kSignedOut = 1000;
  static constexpr int kSwitchAccount = 1001;
  static constexpr int kCannotPlayNow = 1030;
  static constexpr int kTimeLimit = 1050;
  static constexpr int kRealNameClosed = 9002;

  ui::Toggle* read = nullptr;
  ui::Button* button = nullptr;
  std::string m_objectId;
  std::string nickname;
  std::string data;  // the platform authorisation record as JSON text

  void Start() override;

  // Signs in; `done` gets the user's JSON text, or an empty text when sign-in failed.
  void ClickJump(std::function<void(std::string)> done);
  // Logs "已登录" or "当前未登录".
  void GetCurrentUser();

  // The record inside the user JSON's "authData" as JSON text in its field order; empty (logged)
  // when the text holds none.
  [[nodiscard]] static std::string AuthRecordJson(const std::string& userJson);

 private:
  void Click();
  void InitSdk();
  void InitAntiAddiction();
  void TakeUser(const store::StoreUser& user);
  void OnAntiAddiction(int code, const std::string& message);
  void ScriptLogin();
};

}  // namespace Corvane
