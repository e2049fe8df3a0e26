#pragma once
// Gets the packages of AppConst::PackageList onto the device and up to date before the scripts
// start: on the first run every listed file of the package content path is copied into the data
// path; later runs fetch each package's "files.txt" from the resource server (or the content path
// without UpdateMode), compare every listed file with the local copy by MD5 and download what
// differs or is missing. Then the start scenes load (through the loading view) and the scripts
// start. Each step is reported to the loading view as facade messages.
//
// Every copied or downloaded file goes to a temporary file, is checked against its listed size and
// MD5 and only then renamed into place; a package's new "files.txt" replaces the old one only
// after all its files are in place. A list entry or package name that could leave the data folder
// is refused. Any fault (network, HTTP status, timeout, size, digest, bad list) is logged, stops
// the start-up, and sends one "UpdateMessage" with kFailedText, so old files stay as they were.
// The script start stops the same way at its first failed step.
// Fetches run off the main thread; all else runs in step routines of this component.
#include <any>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "framework/facade/Base.h"
#include "framework/resources/FileList.h"
#include "framework/resources/ResourceFetch.h"
#include "framework/util/ScriptValue.h"
#include "platform/engine/Coroutine.h"

namespace logviewer {
class LogViewer;
}

namespace Corvane {

class FrameRateMeter;

enum class UpdateState : int { None = 0, Normal = 1, Finished = 2 };

// The body of "UpdateProgress": "message" (text), "currSize", "totalSize" and "speed" (bytes,
// bytes per second), "State" (an UpdateState).
using ProgressBody = std::map<std::string, ScriptValue>;

class GameManager : public Manager {
 public:
  static constexpr const char* kFailedText = "资源更新失败";
  static constexpr const char* kScriptsFailedText = "脚本启动失败";

  static inline GameManager* instance = nullptr;
  // Limits of every fetch of later start-ups.
  static inline FetchLimits RequestLimits;

  bool init = false;  // the scripts have started
  FrameRateMeter* m_FPS = nullptr;
  // The in-game log viewer on the manager's own object, found on first use.
  engine::Ref<logviewer::LogViewer> m_LogViewer;

  void Awake() override;
  void OnDestroy() override;

  // "UpdateProgress" with the map "message", "currSize", "totalSize", "State", "speed".
  void SendMessageView(const std::string& message, double currSize, double totalSize, UpdateState state,
                       double speed);
  void OnResourceInited();
  // Starts the state, runs "Logic/Game" and "Logic/Network", calls Game.OnInitOK, sets `init` and
  // has ShiPei check the notch. A step that fails (a script that cannot be loaded or raises, a
  // missing Game.OnInitOK) stops it there: logged, one "UpdateMessage" kScriptsFailedText, Failed().
  // Once the scripts started, a later call does nothing.
  void OnInitialize();
  // Finds the log viewer when not yet found; opens it when `show` (the loading view's console
  // button). Nothing happens without a viewer on the manager's object.
  void CallDoShow(bool show);

  // True once the start-up stopped on a fault.
  [[nodiscard]] bool Failed() const noexcept { return m_failed; }

 private:
  struct Download {
    std::string path;  // package + "/" + relative path
    FileEntry entry;
  };
  struct PendingList {
    std::string package;
    std::string text;
  };

  void Init();
  void CheckExtractResources();
  void CheckUpdateResources(const std::string& base);
  void Fail(const std::string& reason);
  void Send(const char* name, std::any body);
  [[nodiscard]] bool WriteLists();

  static engine::Routine Extract(GameManager* self, std::size_t index);
  static engine::Routine Check(GameManager* self, std::string base);
  static engine::Routine Downloads(GameManager* self, std::string base);

  std::vector<std::string> packageList;
  std::string m_dataPath;
  std::string m_contentPath;
  std::vector<Download> downloadFiles;
  std::vector<PendingList> m_lists;  // written once their files are in place
  int fileCount = 0;
  bool IsUpdateRes = false;
  std::uint64_t totalResSize = 0;
  std::uint64_t curResSize = 0;
  double lastTime = 0.0;
  bool m_failed = false;
};

}  // namespace Corvane
