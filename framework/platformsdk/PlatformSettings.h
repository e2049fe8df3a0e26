#pragma once
// Service settings the build fixes: the store SDK's client id, token and server URL, and the identity
// API's base URL and access code. Read from the INI section "Config" (keys below), each overridden by
// its environment variable when that is set; never built in. They are secrets except the URLs: never
// log them. Main thread only.
#include <string>

#include "platform/store/StoreSdk.h"

namespace Corvane {

struct PlatformSettings {
  // INI key, environment variable.
  static constexpr const char* kClientIdKey = "StoreClientId";
  static constexpr const char* kClientIdEnv = "CORVANE_STORE_CLIENT_ID";
  static constexpr const char* kClientTokenKey = "StoreClientToken";
  static constexpr const char* kClientTokenEnv = "CORVANE_STORE_CLIENT_TOKEN";
  static constexpr const char* kServerUrlKey = "StoreServerUrl";
  static constexpr const char* kServerUrlEnv = "CORVANE_STORE_SERVER_URL";
  static constexpr const char* kRealNameHostKey = "RealNameHost";
  static constexpr const char* kRealNameHostEnv = "CORVANE_REALNAME_HOST";
  static constexpr const char* kRealNameAppCodeKey = "RealNameAppCode";
  static constexpr const char* kRealNameAppCodeEnv = "CORVANE_REALNAME_APPCODE";

  [[nodiscard]] static store::SdkSettings Sdk();
  [[nodiscard]] static std::string RealNameHost();
  [[nodiscard]] static std::string RealNameAppCode();
};

}  // namespace Corvane
