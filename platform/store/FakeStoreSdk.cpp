/*
 * Answers store calls from values set in public fields. Each request that expects an answer queues
 * a closure, and Pump runs the queue in order of asking. The closures read the fields when they
 * run, not when the call is made, so a value changed between the two is the one delivered.
 */
#include "platform/store/FakeStoreSdk.h"

#include <nlohmann/json.hpp>

namespace store {

void FakeStoreSdk::Initialize(const SdkSettings& settings) { initialized.push_back(settings); }

void FakeStoreSdk::GetCurrentUser(UserCallback done) {
  // A sign-in queued earlier has already updated currentUser by the time this runs.
  pending_.emplace_back([this, done = std::move(done)] { done(currentUser); });
}

void FakeStoreSdk::SignIn(SignInCallback done) {
  ++signIns;
  pending_.emplace_back([this, done = std::move(done)] {
    // Set before done runs, so the callback already finds the user signed in. An error answer
    // leaves any earlier user in place.
    if (signIn.user) currentUser = signIn.user;
    done(signIn);
  });
}

void FakeStoreSdk::InitAntiAddiction(const AntiAddictionConfig& config, AntiAddictionCallback result) {
  antiAddictionInits.push_back(config);
  // Only stored: nothing is queued until StartAntiAddiction.
  antiAddiction_ = std::move(result);
}

void FakeStoreSdk::StartAntiAddiction(const std::string& userId) {
  antiAddictionStarts.push_back(userId);
  // The callback of the moment the answer arrives, as a re-initialise replaces it.
  pending_.emplace_back([this] {
    // Without a callback the entry does nothing, yet Pump still counts it.
    if (antiAddiction_) antiAddiction_(antiAddictionCode, antiAddictionMessage);
  });
}

int FakeStoreSdk::Pump() {
  int run = 0;
  while (!pending_.empty()) {
    // Taken off the queue before it runs, so a completion that itself calls Pump does not run a
    // second time.
    auto next = std::move(pending_.front());
    pending_.pop_front();
    next();
    ++run;
  }
  return run;
}

StoreUser FakeStoreSdk::MakeUser(std::string objectId, std::string nickname, std::string accessToken,
                                 std::string sessionToken) {
  // ordered_json writes keys in the order given here, where plain json would sort them.
  const nlohmann::ordered_json record = {
      {"name", nickname},         {"access_token", accessToken}, {"kid", "dummy-kid"},
      {"token_type", "mac"},      {"openid", "dummy-openid"},    {"mac_key", "dummy-mac-key"},
      {"avatar", "avatar.png"},   {"mac_algorithm", "hmac-sha-1"}, {"unionid", "dummy-unionid"}};
  const nlohmann::ordered_json user = {{"__type", "Object"},
                                       {"className", "_User"},
                                       {"objectId", objectId},
                                       {"createdAt", "2026-01-01T00:00:00.000Z"},
                                       {"updatedAt", "2026-01-01T00:00:00.000Z"},
                                       {"sessionToken", sessionToken},
                                       {"nickname", nickname},
                                       {"username", "dummy-username"},
                                       {"shortId", "dummy1"},
                                       {"emailVerified", false},
                                       {"avatar", "avatar.png"},
                                       {"authData", {{"storeplatform", record}}},
                                       {"mobilePhoneVerified", false}};
  // The JSON holds its own copies of both strings, so they can be moved from here.
  return {std::move(objectId), std::move(nickname), "avatar.png", user.dump()};
}

}  // namespace store
