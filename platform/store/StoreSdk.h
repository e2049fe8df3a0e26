#pragma once
// The store platform's login SDK as the client sees it: initialise, the signed-in user, sign-in
// through the platform, and the anti-addiction (play-time and real-name) service.
// Every completion is called later on the main thread, never inside the call that asked for it:
// from Pump, which the client's main loop calls once per frame. The process has one current SDK (a
// FakeStoreSdk unless a build installs another).
#include <functional>
#include <optional>
#include <string>

namespace store {

enum class Region { China = 0, Global = 1 };

// The build's SDK settings; secrets, so never logged.
struct SdkSettings {
  std::string clientId;
  std::string clientToken;
  std::string serverUrl;
  Region region = Region::China;
};

// The backend's user object. `json` is its full JSON text; it holds the session token and the
// platform's access token, so only `objectId` and `nickname` may be logged.
struct StoreUser {
  std::string objectId;
  std::string nickname;
  std::string avatar;
  std::string json;
};

struct PlatformError {
  int code = 0;
  std::string message;
};

// Sign-in result: a user, or the platform's error.
struct SignInResult {
  std::optional<StoreUser> user;
  PlatformError error;
};

struct AntiAddictionConfig {
  std::string gameId;
  bool useStoreLogin = true;
  bool showSwitchAccount = false;
};

class StoreSdk {
 public:
  // The code of a sign-in the user cancelled.
  static constexpr int kLoginCancelled = 80002;

  using UserCallback = std::function<void(std::optional<StoreUser>)>;
  using SignInCallback = std::function<void(SignInResult)>;
  using AntiAddictionCallback = std::function<void(int code, const std::string& message)>;

  virtual ~StoreSdk() = default;
  virtual void Initialize(const SdkSettings& settings) = 0;
  virtual void GetCurrentUser(UserCallback done) = 0;
  virtual void SignIn(SignInCallback done) = 0;
  // Replaces the result callback of any earlier initialise.
  virtual void InitAntiAddiction(const AntiAddictionConfig& config, AntiAddictionCallback result) = 0;
  // Later calls the result callback once.
  virtual void StartAntiAddiction(const std::string& userId) = 0;
  // Runs the completions that are due, also those they queue; the number run. Main thread.
  virtual int Pump() = 0;
};

// The current SDK; SetCurrent(nullptr) goes back to the built-in fake.
[[nodiscard]] StoreSdk& Current();
void SetCurrent(StoreSdk* sdk) noexcept;

}  // namespace store
