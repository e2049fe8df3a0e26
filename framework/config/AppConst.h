#pragma once
// The client's static start-up settings. Every field has its built-in default; the configuration
// command overwrites eight of them from the INI resource at start-up, and scripts may read and write
// all of them. Main thread only.
#include <optional>
#include <string>

namespace Corvane {

// The settings with their built-in defaults; AppConst's fields are those of the process's one copy.
struct AppSettings {
  static constexpr const char* kDefaultAppName = "Corvane";

  bool DebugMode = false;  // no extraction or update check; data path inside the project
  bool ExampleMode = false;
  bool UpdateMode = true;  // true: update check against WebUrl
  bool LuaByteMode = false;
  bool LuaBundleMode = true;  // scripts packed in bundles
  int TimerInterval = 1;
  int GameFrameRate = 30;
  std::string PackageList = "lua";        // comma-separated package folders, in order
  std::string AppName = kDefaultAppName;  // lower-cased, it names the data folder
  std::string LuaTempDir = "Lua/";
  std::string ExtName = ".assetbundle";
  std::string ExtManiName = ".manifest";
  std::string AssetDir = "StreamingAssets";
  std::string WebUrl = "http://127.0.0.1:6688/";  // resource server; packages below it
  std::string UserId;
  int SocketPort = 0;
  std::string SocketAddress;
  float SyncInterval = 0.066F;                         // seconds between frame-sync sends
  std::string firstExtractResources = "FirstExtract";  // preference key
  std::string manifestName = "Assetbundles";
};

struct AppConst {
 private:
  static inline AppSettings settings;

 public:
  static constexpr const char* kDefaultAppName = AppSettings::kDefaultAppName;

  // The settings by name, each the field of the process's copy (defaults and meaning in AppSettings).
  static inline bool& DebugMode = settings.DebugMode;
  static inline bool& ExampleMode = settings.ExampleMode;
  static inline bool& UpdateMode = settings.UpdateMode;
  static inline bool& LuaByteMode = settings.LuaByteMode;
  static inline bool& LuaBundleMode = settings.LuaBundleMode;
  static inline int& TimerInterval = settings.TimerInterval;
  static inline int& GameFrameRate = settings.GameFrameRate;
  static inline std::string& PackageList = settings.PackageList;
  static inline std::string& AppName = settings.AppName;
  static inline std::string& LuaTempDir = settings.LuaTempDir;
  static inline std::string& ExtName = settings.ExtName;
  static inline std::string& ExtManiName = settings.ExtManiName;
  static inline std::string& AssetDir = settings.AssetDir;
  static inline std::string& WebUrl = settings.WebUrl;
  static inline std::string& UserId = settings.UserId;
  static inline int& SocketPort = settings.SocketPort;
  static inline std::string& SocketAddress = settings.SocketAddress;
  static inline float& SyncInterval = settings.SyncInterval;
  static inline std::string& firstExtractResources = settings.firstExtractResources;
  static inline std::string& manifestName = settings.manifestName;

  // Computed once, on first read, from the built-in defaults (not from what the INI sets later), so
  // an INI that renames the application does not move the bundle folder. Writable like the fields.
  [[nodiscard]] static std::string& AppPrefix();      // default name + "_"
  [[nodiscard]] static std::string& buildRootPath();  // application data path + "/GameRes"
  [[nodiscard]] static std::string& bundlePath();     // default data path + "Assetbundles"
  [[nodiscard]] static std::string& manifestPath();   // bundlePath + "/Assetbundles"

  // Application data path + "/Corvane", computed on every read.
  [[nodiscard]] static std::string FrameworkRoot();

  // Back to the settings of a fresh process: every field at its default, and the computed paths
  // computed again on their next read (under the engine of that moment). Tests start each case here.
  static void Reset();

 private:
  struct ComputedPaths {
    std::optional<std::string> appPrefix, buildRootPath, bundlePath, manifestPath;
  };
  static inline ComputedPaths computed;
};

}  // namespace Corvane
