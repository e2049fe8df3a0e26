/*
 * Forwards static calls about the application and its screen to whichever engine is current, so no
 * state is kept here. Platform, editor flag and paths are read from the engine's configuration,
 * while frame rate, reachability and screen size are values that the setters change in the engine
 * itself.
 */
#include "platform/engine/Application.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Screen.h"

namespace engine {

DevicePaths DevicePaths::UnderRoot(const std::filesystem::path& root) {
  // Streaming assets lie inside the data folder, so a root of "/r" gives
  // "/r/data/StreamingAssets".
  return {root / "data", root / "persistent", root / "cache", root / "data" / "StreamingAssets"};
}

RuntimePlatform Application::Platform() noexcept { return Engine::Current().Config().platform; }
bool Application::IsEditor() noexcept { return Engine::Current().Config().isEditor; }
bool Application::IsMobilePlatform() noexcept {
  const RuntimePlatform p = Platform();
  return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer;
}
const DevicePaths& Application::Paths() noexcept { return Engine::Current().Config().paths; }
// The generic form uses forward slashes on every platform, so callers can append "/name" to these
// strings.
std::string Application::DataPath() { return Paths().dataPath.generic_string(); }
std::string Application::PersistentDataPath() { return Paths().persistentDataPath.generic_string(); }
std::string Application::TemporaryCachePath() { return Paths().temporaryCachePath.generic_string(); }
std::string Application::StreamingAssetsPath() { return Paths().streamingAssetsPath.generic_string(); }
int Application::TargetFrameRate() noexcept { return Engine::Current().TargetFrameRate(); }
// The engine's accessor returns a reference, so assigning to the call changes the engine's own
// value.
void Application::SetTargetFrameRate(int fps) noexcept { Engine::Current().TargetFrameRate() = fps; }
NetworkReachability Application::InternetReachability() noexcept { return Engine::Current().Reachability(); }
void Application::SetInternetReachability(NetworkReachability reachability) noexcept {
  Engine::Current().Reachability() = reachability;
}
// Only files a request; the call returns and the current frame goes on.
void Application::Quit() noexcept { Engine::Current().RequestQuit(); }

int Screen::Width() noexcept { return Engine::Current().ScreenWidth(); }
int Screen::Height() noexcept { return Engine::Current().ScreenHeight(); }
void Screen::SetResolution(int width, int height) noexcept {
  Engine::Current().ScreenWidth() = width;
  Engine::Current().ScreenHeight() = height;
}

}  // namespace engine
