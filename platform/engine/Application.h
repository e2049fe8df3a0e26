#pragma once
// Facts and settings of the running application (the current engine): platform, device paths,
// frame-rate target, network reachability, quitting.
#include <filesystem>
#include <string>

namespace engine {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, LinuxEditor, WindowsEditor, OSXEditor, Android, IPhonePlayer };
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// Where the device keeps files. Tests point them at temporary folders.
struct DevicePaths {
  std::filesystem::path dataPath;             // the installed package (read-only in a real device)
  std::filesystem::path persistentDataPath;   // survives runs: downloads, prefs
  std::filesystem::path temporaryCachePath;   // may be cleared between runs
  std::filesystem::path streamingAssetsPath;  // packaged files shipped with the application

  // The four folders below one root: "data", "persistent", "cache", "data/StreamingAssets".
  [[nodiscard]] static DevicePaths UnderRoot(const std::filesystem::path& root);
};

class Application {
 public:
  [[nodiscard]] static RuntimePlatform Platform() noexcept;
  [[nodiscard]] static bool IsEditor() noexcept;
  [[nodiscard]] static bool IsMobilePlatform() noexcept;
  [[nodiscard]] static const DevicePaths& Paths() noexcept;
  [[nodiscard]] static std::string DataPath();
  [[nodiscard]] static std::string PersistentDataPath();
  [[nodiscard]] static std::string TemporaryCachePath();
  [[nodiscard]] static std::string StreamingAssetsPath();
  // Frames per second that Engine::Run paces to; -1 (or 0) runs unpaced.
  [[nodiscard]] static int TargetFrameRate() noexcept;
  static void SetTargetFrameRate(int fps) noexcept;
  [[nodiscard]] static NetworkReachability InternetReachability() noexcept;
  static void SetInternetReachability(NetworkReachability reachability) noexcept;
  // Asks Engine::Run to stop after the current frame.
  static void Quit() noexcept;
};

}  // namespace engine
