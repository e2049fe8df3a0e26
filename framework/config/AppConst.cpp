/*
 * Computes the derived paths and prefix on first read and keeps them, so later reads return the
 * same writable string until Reset clears it.
 */
#include "framework/config/AppConst.h"

#include "framework/util/Util.h"

namespace Corvane {
namespace {

constexpr const char* kDefaultManifestName = "Assetbundles";

std::string DefaultDataPath() {
  return Util::DataPath(PlatformFacts::Current(), AppConst::kDefaultAppName, false, "StreamingAssets");
}

template <class Compute>
std::string& Once(std::optional<std::string>& value, Compute compute) {
  if (!value) value = compute();
  return *value;
}

}  // namespace

std::string& AppConst::AppPrefix() {
  return Once(computed.appPrefix, [] { return std::string(kDefaultAppName) + "_"; });
}

std::string& AppConst::buildRootPath() {
  return Once(computed.buildRootPath, [] { return engine::Application::DataPath() + "/GameRes"; });
}

std::string& AppConst::bundlePath() {
  return Once(computed.bundlePath, [] { return DefaultDataPath() + kDefaultManifestName; });
}

std::string& AppConst::manifestPath() {
  // Reading this first also fixes bundlePath, and a bundlePath overwritten before that read
  // carries over into the manifest path.
  return Once(computed.manifestPath, [] { return bundlePath() + "/" + kDefaultManifestName; });
}

std::string AppConst::FrameworkRoot() { return engine::Application::DataPath() + "/Corvane"; }

void AppConst::Reset() {
  // Assigns into the existing object, so the reference members of AppConst stay bound to it.
  settings = AppSettings{};
  computed = ComputedPaths{};
}

}  // namespace Corvane
