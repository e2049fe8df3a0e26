/*
 * Looks each setting up again on every call, the environment first and the INI file second, so no
 * value is cached here.
 */
#include "framework/platformsdk/PlatformSettings.h"

#include <cstdlib>

#include "framework/config/INIConfig.h"

namespace Corvane {
namespace {

std::string Setting(const char* key, const char* env) {
  // A variable set to empty text counts as unset and falls through to the INI value.
  if (const char* value = std::getenv(env); value != nullptr && *value != '\0') return value;
  return INIConfig::Instance().ReadStringValue(key, "");
}

}  // namespace

store::SdkSettings PlatformSettings::Sdk() {
  return {Setting(kClientIdKey, kClientIdEnv), Setting(kClientTokenKey, kClientTokenEnv),
          Setting(kServerUrlKey, kServerUrlEnv), store::Region::China};
}

std::string PlatformSettings::RealNameHost() { return Setting(kRealNameHostKey, kRealNameHostEnv); }

std::string PlatformSettings::RealNameAppCode() { return Setting(kRealNameAppCodeKey, kRealNameAppCodeEnv); }

}  // namespace Corvane
