#pragma once
// An in-process store SDK for tests and the headless client. What each call answers is set up
// beforehand; completions are queued and run by the next Pump(), so callers see them arrive after
// the call as with the real service. Records what it was asked.
// Main thread only.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/StoreSdk.h"

namespace store {

class FakeStoreSdk final : public StoreSdk {
 public:
  // --- Set-up ---
  std::optional<StoreUser> currentUser;  // signed in before the game started
  // Sign-in answer: a user (who also becomes the current user) or an error.
  SignInResult signIn{{}, {kLoginCancelled, "cancel"}};
  // Anti-addiction answer to a start-up: code and message (500 = may play; 9002 = the real-name
  // window was closed; see the platform's list).
  int antiAddictionCode = 500;
  std::string antiAddictionMessage;

  // --- What was asked ---
  std::vector<SdkSettings> initialized;
  std::vector<AntiAddictionConfig> antiAddictionInits;
  std::vector<std::string> antiAddictionStarts;
  int signIns = 0;

  void Initialize(const SdkSettings& settings) override;
  void GetCurrentUser(UserCallback done) override;
  void SignIn(SignInCallback done) override;
  void InitAntiAddiction(const AntiAddictionConfig& config, AntiAddictionCallback result) override;
  void StartAntiAddiction(const std::string& userId) override;

  int Pump() override;

  // A user object as the backend writes it, with the platform's record under "storeplatform" in
  // "authData" (the tokens inside are the given dummies).
  [[nodiscard]] static StoreUser MakeUser(std::string objectId, std::string nickname, std::string accessToken,
                                          std::string sessionToken = "dummy-session-token");

 private:
  std::deque<std::function<void()>> pending_;
  AntiAddictionCallback antiAddiction_;
};

}  // namespace store
