#include "framework/config/AppConst.h"

#include "framework/util/Util.h"

namespace Corvane {
namespace {

constexpr const char* kDefaultManifestName = "Assetbundles";

std::string DefaultDataPath() {
  return Util::DataPath(PlatformFacts::Current(), AppConst::kDefaultAppName, false, "StreamingAssets");
}

}  // namespace

std::string& AppConst::AppPrefix() {
  static std::string value = std::string(kDefaultAppName) + "_";
  return value;
}

std::string& AppConst::buildRootPath() {
  static std::string value = engine::Application::DataPath() + "/GameRes";
  return value;
}

std::string& AppConst::bundlePath() {
  static std::string value = DefaultDataPath() + kDefaultManifestName;
  return value;
}

std::string& AppConst::manifestPath() {
  static std::string value = bundlePath() + "/" + kDefaultManifestName;
  return value;
}

std::string AppConst::FrameworkRoot() { return engine::Application::DataPath() + "/Corvane"; }

}  // namespace Corvane
