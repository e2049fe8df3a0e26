// The utility library's paths of this device under the current AppConst settings (the rest of Util is
// in util/): defined beside the settings they read, which the utility library itself does not know.
#include "framework/config/AppConst.h"
#include "framework/util/Util.h"

namespace Corvane {

std::string Util::DataPath() {
  return DataPath(PlatformFacts::Current(), AppConst::AppName, AppConst::DebugMode, AppConst::AssetDir);
}

std::string Util::GetRelativePath() {
  return GetRelativePath(PlatformFacts::Current(), DataPath(), AppConst::AssetDir);
}

std::string Util::AppContentPath() { return AppContentPath(PlatformFacts::Current(), AppConst::AssetDir); }

int Util::CheckRuntimeFile() { return CheckRuntimeFile(PlatformFacts::Current(), AppConst::FrameworkRoot()); }

}  // namespace Corvane
