#pragma once
// The client's static start-up settings. Every field has its built-in default; the configuration
// command overwrites eight of them from the INI resource at start-up, and scripts may read and write
// all of them. Main thread only.
#include <string>

namespace Corvane {

struct AppConst {
  static constexpr const char* kDefaultAppName = "Corvane";

  static inline bool DebugMode = false;      // no extraction or update check; data path inside the project
  static inline bool ExampleMode = false;
  static inline bool UpdateMode = true;      // true: update check against WebUrl
  static inline bool LuaByteMode = false;
  static inline bool LuaBundleMode = true;   // scripts packed in bundles
  static inline int TimerInterval = 1;
  static inline int GameFrameRate = 30;
  static inline std::string PackageList = "lua";  // comma-separated package folders, in order
  static inline std::string AppName = kDefaultAppName;  // lower-cased, it names the data folder
  static inline std::string LuaTempDir = "Lua/";
  static inline std::string ExtName = ".assetbundle";
  static inline std::string ExtManiName = ".manifest";
  static inline std::string AssetDir = "StreamingAssets";
  static inline std::string WebUrl = "http://127.0.0.1:6688/";  // resource server; packages below it
  static inline std::string UserId;
  static inline int SocketPort = 0;
  static inline std::string SocketAddress;
  static inline float SyncInterval = 0.066F;  // seconds between frame-sync sends
  static inline std::string firstExtractResources = "FirstExtract";  // preference key
  static inline std::string manifestName = "Assetbundles";

  // Computed once, on first read, from the built-in defaults (not from what the INI sets later), so
  // an INI that renames the application does not move the bundle folder. Writable like the fields.
  [[nodiscard]] static std::string& AppPrefix();      // default name + "_"
  [[nodiscard]] static std::string& buildRootPath();  // application data path + "/GameRes"
  [[nodiscard]] static std::string& bundlePath();     // default data path + "Assetbundles"
  [[nodiscard]] static std::string& manifestPath();   // bundlePath + "/Assetbundles"

  // Application data path + "/Corvane", computed on every read.
  [[nodiscard]] static std::string FrameworkRoot();
};

}  // namespace Corvane
