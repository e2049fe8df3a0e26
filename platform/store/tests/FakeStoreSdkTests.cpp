/*
 * Checks that the fake holds its answers back until Pump, and that SetCurrent swaps the
 * process-wide SDK and restores the built-in one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/store/FakeStoreSdk.h"

namespace store {
namespace {

TEST(FakeStoreSdk, CompletionsArriveLaterAndTheLatestAntiAddictionCallbackAnswers) {
  FakeStoreSdk sdk;
  std::vector<std::string> seen;
  sdk.signIn.user = FakeStoreSdk::MakeUser("id", "nick", "dummy-token");
  sdk.SignIn([&](SignInResult r) { seen.push_back("signin:" + (r.user ? r.user->objectId : "none")); });
  sdk.InitAntiAddiction({}, [&](int code, const std::string&) { seen.push_back("old:" + std::to_string(code)); });
  sdk.StartAntiAddiction("id");
  // Changed after the start call yet still delivered, as the code is read when the completion
  // runs.
  sdk.antiAddictionCode = 1050;
  sdk.InitAntiAddiction({}, [&](int code, const std::string&) { seen.push_back("new:" + std::to_string(code)); });
  EXPECT_TRUE(seen.empty());
  // The sign-in and the start make two; neither InitAntiAddiction call queues anything.
  EXPECT_EQ(sdk.Pump(), 2);
  EXPECT_EQ(seen, (std::vector<std::string>{"signin:id", "new:1050"}));
  ASSERT_TRUE(sdk.currentUser);  // a sign-in leaves the user signed in
  sdk.GetCurrentUser([&](std::optional<StoreUser> u) { seen.push_back("current:" + (u ? u->nickname : "none")); });
  sdk.Pump();
  EXPECT_EQ(seen.back(), "current:nick");
  const auto user = nlohmann::json::parse(sdk.currentUser->json);
  EXPECT_EQ(user["authData"].begin()->at("access_token"), "dummy-token");
  EXPECT_EQ(&Current(), &Current());
  SetCurrent(&sdk);
  EXPECT_EQ(&Current(), &sdk);
  // sdk is a local, so the global pointer must be put back before the test returns.
  SetCurrent(nullptr);
  EXPECT_NE(&Current(), &sdk);
}

}  // namespace
}  // namespace store
