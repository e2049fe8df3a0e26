/*
 * Drives the start-up as a chain of step routines, with the blocking fetches on other threads.
 * Awake leads through Init to CheckExtractResources, which picks Extract on a first run, Check on
 * later ones, or neither in debug mode. Extract handles one package at a time and may go on to
 * Check; Check fills downloadFiles and m_lists, and Downloads works through them. Each successful
 * path ends in OnResourceInited. A fault calls Fail and ends the routine, so the chain stops
 * there. OnInitialize starts the scripts later.
 */
#include "framework/resources/GameManager.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <memory>

#include <spdlog/spdlog.h>

#include "framework/config/AppConst.h"
#include "framework/device/ShiPei.h"
#include "framework/facade/AppFacade.h"
#include "framework/facade/ManagerName.h"
#include "framework/lifecycle/FrameRateMeter.h"
#include "framework/lua/LuaManager.h"
#include "framework/lua/ScriptStart.h"
#include "framework/resources/LocalPackageFolder.h"
#include "framework/scenes/LoadSceneManager.h"
#include "framework/storage/DataManager.h"
#include "framework/util/PlatformFacts.h"
#include "framework/util/RelativePath.h"
#include "framework/util/Util.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/logviewer/LogViewer.h"

namespace Corvane {

namespace fs = std::filesystem;

namespace {

using Pending = std::shared_ptr<std::shared_future<FetchResult>>;

// launch::async matters: a deferred task would never report ready to the poll in Finished. A
// shared_future allows the several get() calls the routines make on one result. Dropping the last
// copy before the fetch is done blocks until it ends, as std::async futures do.
template <class F>
Pending FetchAsync(F fetch) {
  return std::make_shared<std::shared_future<FetchResult>>(std::async(std::launch::async, std::move(fetch)).share());
}

engine::WaitUntil Finished(const Pending& pending) {
  return engine::WaitUntil{[pending] {
    return pending->wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  }};
}

std::vector<std::string> SplitPackages(const std::string& list) {
  std::vector<std::string> names;
  // "A,B" gives two names and "" gives one empty name; the list thus always has an element, which
  // index 0 in Extract needs.
  for (std::size_t start = 0; start <= list.size();) {
    const std::size_t end = std::min(list.find(',', start), list.size());
    names.push_back(list.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

bool WriteAtomically(const fs::path& file, const std::string& text) {
  fs::path partial = file;
  partial += ".part";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << text;
    // Flushing here brings a write error, or an earlier failure to open, to light before the old
    // file is replaced; the end of the block then closes the stream ahead of the rename.
    if (!out.flush()) return false;
  }
  std::error_code ec;
  fs::rename(partial, file, ec);
  return !ec;
}

}  // namespace

void GameManager::Awake() {
  instance = this;
  init = false;
  engine::Object::DontDestroyOnLoad(GetGameObject());
  Init();
}

void GameManager::OnDestroy() {
  // Another manager may have taken over `instance` in its own Awake; that one is left in place.
  if (instance == this) instance = nullptr;
  if (auto* lua = AppFacade::Instance().GetManager<LuaManager>(ManagerName::Lua)) lua->Close();
}

void GameManager::CallDoShow(bool show) {
  if (!m_LogViewer) m_LogViewer = GetComponent<logviewer::LogViewer>();
  if (show && m_LogViewer) m_LogViewer->Show();
}

// The body travels as std::any, which keeps the exact type: callers wrap literals in std::string
// because a bare literal would arrive as const char*.
void GameManager::Send(const char* name, std::any body) { AppFacade::Instance().SendMessageCommand(name, std::move(body)); }

// Only reports: it stops nothing by itself, so each caller must return afterwards. Nothing here
// resets m_failed.
void GameManager::Fail(const std::string& reason) {
  spdlog::error("{}", reason);
  m_failed = true;
  Send("UpdateMessage", std::string(kFailedText));
}

void GameManager::Init() {
  packageList = SplitPackages(AppConst::PackageList);
  const PlatformFacts facts = PlatformFacts::Current();
  m_dataPath = Util::DataPath();
  m_contentPath = Util::AppContentPath();
  bool usable = !facts.persistentDataPath.empty();
  if (!usable) Fail("GameManager: the device has no data folder");
  for (const std::string& name : packageList) {
    if (usable && !IsSafeName(name)) {
      Fail("GameManager: package name refused: " + name);
      usable = false;
    }
  }
  if (usable) CheckExtractResources();

  if (engine::GameObject* frameWork = engine::GameObject::Find("FrameWork")) m_FPS = frameWork->GetComponent<FrameRateMeter>();
  // -1 stands for no DataManager; any negative value selects 30, while a stored 60, or 0, is
  // passed on as it is.
  const int stored = DataManager::Instance != nullptr ? DataManager::Instance->GetIntData("FPSFrames", false) : -1;
  if (m_FPS != nullptr) m_FPS->SetTargetframeRate(stored < 0 ? 30 : stored);
}

void GameManager::CheckExtractResources() {
  if (AppConst::DebugMode) {
    OnResourceInited();
    return;
  }
  if (engine::PlayerPrefs::GetInt(AppConst::firstExtractResources, 0) != 0) {
    CheckUpdateResources(AppConst::UpdateMode ? AppConst::WebUrl : m_contentPath);
    return;
  }
  // Stored before the copy: an interrupted first extraction is finished by the update check.
  engine::PlayerPrefs::SetInt(AppConst::firstExtractResources, 1);
  (void)engine::PlayerPrefs::Save();
  StartCoroutine(Extract(this, 0));
}

// `base` must end in a separator, since package names are joined straight onto it: base + "A" +
// "/files.txt".
void GameManager::CheckUpdateResources(const std::string& base) {
  Send("CheckMessage", true);
  Send("UpdateMessage", std::string("更新检查"));
  Send("UpdateExtract", std::string());
  StartCoroutine(Check(this, base));
}

// Writes the lists in order and stops at the first failure, leaving those already written.
// Clearing m_lists on success keeps Extract from writing one package's list again with the next.
bool GameManager::WriteLists() {
  for (const PendingList& list : m_lists) {
    if (!WriteAtomically(m_dataPath + list.package + "/files.txt", list.text)) {
      Fail("GameManager: cannot write " + m_dataPath + list.package + "/files.txt");
      return false;
    }
  }
  m_lists.clear();
  return true;
}

// Copies one package, then starts a new routine for the next: with "A,B", index 0 handles A, and
// index 1 handles B and leaves for the update check or OnResourceInited. Each package's list is
// written before the next package begins.
engine::Routine GameManager::Extract(GameManager* self, std::size_t index) {
  const std::string package = self->packageList[index];
  const std::string source = self->m_contentPath + package + "/";
  const std::string target = self->m_dataPath + package + "/";
  const Pending list = FetchAsync([url = source + "files.txt"] { return ResourceFetch::Text(url, RequestLimits); });
  co_await Finished(list);
  if (!list->get().Ok()) co_return self->Fail("GameManager: " + list->get().error);
  const auto entries = FileList::Parse(list->get().body);
  if (!entries) co_return self->Fail("GameManager: " + source + entries.Error());

  // The list is sound: only now is the old copy of the package replaced.
  std::error_code ec;
  fs::remove_all(target, ec);
  fs::create_directories(target, ec);
  self->fileCount = 0;
  for (const FileEntry& entry : entries.Value()) {
    ++self->fileCount;
    self->Send("UpdateMessage", package + "文件解压中...");
    self->Send("UpdateExtract", std::to_string(self->fileCount) + "/" + std::to_string(entries.Value().size()));
    const Pending file = FetchAsync([url = source + entry.path, to = target + entry.path, entry] {
      return ResourceFetch::ToFile(url, to, RequestLimits, ExpectedFile{entry.size, entry.md5});
    });
    co_await Finished(file);
    // A fault here leaves the package partly copied and without its new files.txt; the next start
    // goes to Check, because the stored flag is already set.
    if (!file->get().Ok()) co_return self->Fail("GameManager: " + file->get().error);
    co_await engine::NextFrame{};
    co_await engine::WaitForEndOfFrame{};
  }
  self->m_lists.push_back({package, list->get().body});
  if (!self->WriteLists()) co_return;

  if (index + 1 < self->packageList.size()) {
    self->StartCoroutine(Extract(self, index + 1));
    co_return;
  }
  spdlog::info("所有文件解包完成");
  if (AppConst::UpdateMode) self->CheckUpdateResources(AppConst::WebUrl);
  else self->OnResourceInited();
}

// `base` is taken by value: the routine outlives the call, and a reference could dangle after the
// first co_await. All packages are compared before anything is downloaded, so totalResSize is the
// full amount when the first progress goes out.
engine::Routine GameManager::Check(GameManager* self, std::string base) {
  for (const std::string& package : self->packageList) {
    const std::string folder = self->m_dataPath + package + "/";
    std::error_code ec;
    fs::create_directories(folder, ec);
    const Pending list = FetchAsync([url = base + package + "/files.txt"] { return ResourceFetch::Text(url, RequestLimits); });
    co_await Finished(list);
    if (!list->get().Ok()) co_return self->Fail("GameManager: " + list->get().error);
    auto entries = FileList::Parse(list->get().body);
    if (!entries) co_return self->Fail("GameManager: " + base + package + "/" + entries.Error());
    self->fileCount = 0;
    LocalPackageFolder local(folder, std::move(entries).Value());
    for (const FileEntry& entry : local.Entries()) {
      ++self->fileCount;
      self->Send("UpdateMessage", std::string("检查资源..."));
      self->Send("UpdateExtract", std::to_string(self->fileCount) + "/" + std::to_string(local.Entries().size()));
      fs::create_directories(fs::path(folder + entry.path).parent_path(), ec);
      // The call names no entry, so the loop depends on exactly one call per pass to keep in step
      // with Entries(). An error ends the check; a true value queues the file.
      const Result<bool> stale = local.NextNeedsDownload();
      if (!stale) co_return self->Fail("GameManager: " + stale.Error());
      if (stale.Value()) {
        self->totalResSize += entry.size;
        self->IsUpdateRes = true;
        self->downloadFiles.push_back({package + "/" + entry.path, entry});
      }
      co_await engine::WaitForEndOfFrame{};
    }
    self->m_lists.push_back({package, list->get().body});
    co_await engine::WaitForEndOfFrame{};
    co_await engine::WaitForEndOfFrame{};
  }
  co_await engine::WaitForEndOfFrame{};
  spdlog::info("比对完资源是否需要更新 = {} ==== {}MB{}", self->IsUpdateRes,
               static_cast<double>(self->totalResSize) / 1024.0 / 1024.0, self->totalResSize);
  if (self->IsUpdateRes) {
    self->StartCoroutine(Downloads(self, std::move(base)));
    co_return;
  }
  // With nothing to fetch the new lists are still written, as the trailer may differ or entries
  // may have gone.
  if (self->WriteLists()) self->OnResourceInited();
}

engine::Routine GameManager::Downloads(GameManager* self, std::string base) {
  // `download` refers into downloadFiles across the waits, so the vector must not change until the
  // loop is done; OnResourceInited clears it afterwards.
  for (const Download& download : self->downloadFiles) {
    const Pending file = FetchAsync([url = base + download.path, to = self->m_dataPath + download.path, entry = download.entry] {
      return ResourceFetch::ToFile(url, to, RequestLimits, ExpectedFile{entry.size, entry.md5});
    });
    co_await Finished(file);
    if (!file->get().Ok()) co_return self->Fail("GameManager: " + file->get().error);
    const std::uint64_t bytes = file->get().bytes;
    self->curResSize += bytes;
    self->Send("CheckMessage", false);
    const double now = engine::Time::RealtimeSinceStartup();
    // From the second file on, this is the time since the previous one was done, frame wait
    // included: 2,000,000 bytes after 0.5 s give 4,000,000 bytes per second.
    const double seconds = now - self->lastTime;
    // Two files done within one clock reading have no measurable speed.
    const double speed = seconds > 0.0 ? static_cast<double>(bytes) / seconds : 0.0;
    self->SendMessageView("资源更新", static_cast<double>(self->curResSize), static_cast<double>(self->totalResSize),
                          UpdateState::Normal, speed);
    self->lastTime = now;
    co_await engine::WaitForEndOfFrame{};
  }
  if (!self->WriteLists()) co_return;
  const auto total = static_cast<double>(self->totalResSize);
  self->SendMessageView("更新完成", total, total, UpdateState::Finished, 0.0);
  co_await engine::WaitForEndOfFrame{};
  co_await engine::WaitForSeconds{1.0f};
  self->OnResourceInited();
}

void GameManager::SendMessageView(const std::string& message, double currSize, double totalSize, UpdateState state,
                                  double speed) {
  // Numbers go out as double, the state too: Finished becomes 2.0.
  ProgressBody body{{"message", message},
                                          {"currSize", currSize},
                                          {"totalSize", totalSize},
                                          {"State", static_cast<double>(static_cast<int>(state))},
                                          {"speed", speed}};
  Send("UpdateProgress", std::move(body));
}

void GameManager::OnResourceInited() {
  fileCount = 0;
  totalResSize = 0;
  curResSize = 0;
  lastTime = 0.0;
  downloadFiles.clear();
  Send("UpdateMessage", std::string("等待进入游戏中..."));
  if (!AppConst::DebugMode) return;
  auto* scenes = AppFacade::Instance().GetManager<LoadSceneManager>(ManagerName::Scene);
  if (scenes == nullptr) return;
  std::string scene = DataManager::Instance != nullptr ? DataManager::Instance->GetStrData("SceneName", false) : "";
  if (scene.empty()) scene = "Court01_CD";
  // The second load starts only from the first one's callback. `scene` is copied because this
  // function may have returned by then, and the last step goes through `instance` because the
  // manager may be gone.
  scenes->LoadSceneAsyncOnCall("MainGame", [scenes, scene] {
    scenes->LoadSceneAsyncOnCall(scene, [] {
      if (instance != nullptr) instance->OnInitialize();
    });
  });
}

void GameManager::OnInitialize() {
  // In debug mode the loading view and OnResourceInited both start the scripts once the scenes are
  // in: the first start is the one.
  if (init) return;
  auto* lua = AppFacade::Instance().GetManager<LuaManager>(ManagerName::Lua);
  // Each step logs its own failure; the first one that fails stops the start.
  if (lua == nullptr || !StartScripts(*lua)) {
    spdlog::error("GameManager: the scripts did not start");
    m_failed = true;
    Send("UpdateMessage", std::string(kScriptsFailedText));
    return;
  }
  spdlog::info("=======================>场景加载结束");
  // Set only after success, so a later call can try a failed start again. A missing ShiPei below
  // does not undo it.
  init = true;
  if (ShiPei::Instance == nullptr) {
    spdlog::warn("GameManager: no ShiPei in the scene, the notch check is skipped");
    return;
  }
  ShiPei::Instance->CheckNotchScreen();
}

}  // namespace Corvane
