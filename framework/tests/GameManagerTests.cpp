/*
 * Runs the client's resource phase against a temporary folder tree and a local HTTP server, then
 * tests the list parser and the local file check on their own. A GameManagerTest keeps the
 * packaged files, the served files and the device copy under one root. Run boots an engine over
 * that root and steps it until the view has the ready message, the manager has failed or a
 * deadline passes. The view records messages as text and the server records requests, so a test
 * can compare both what was shown and what was fetched. Tests that loop over cases reuse one
 * fixture, so each pass must first restore the folders and afterwards drop the engine.
 */
#include "framework/resources/GameManager.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <thread>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "framework/config/AppConst.h"
#include "framework/device/ShiPei.h"
#include "framework/facade/AppFacade.h"
#include "framework/facade/ManagerName.h"
#include "framework/resources/FileList.h"
#include "framework/resources/LocalPackageFolder.h"
#include "framework/startup/Managers.h"
#include "framework/testing/PackageTree.h"
#include "framework/testing/ResourceServer.h"
#include "framework/util/RelativePath.h"
#include "framework/util/Util.h"
#include "platform/engine/Device.h"
#include "platform/engine/Engine.h"
#include "platform/logviewer/LogViewer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/tests/TestSupport.h"

namespace Corvane {
namespace {

namespace fs = std::filesystem;
using testing::Fault;
using testing::ListStyle;
using testing::PackageFiles;
using testing::PackageTree;
using testing::ResourceServer;

// The messages of the resource phase, as the loading view receives them.
class RecordingView : public View {
 public:
  // Run creates this view before it adds the GameManager, so even the earliest messages of the
  // phase are recorded.
  void Awake() override { RegisterMessage(this, {"CheckMessage", "UpdateMessage", "UpdateExtract", "UpdateProgress"}); }
  void OnMessage(const IMessage& message) override {
    std::string text = message.Name() + ":";
    if (const auto* body = std::any_cast<std::string>(&message.Body())) text += *body;
    if (const auto* body = std::any_cast<bool>(&message.Body())) text += *body ? "true" : "false";
    if (const auto* body = std::any_cast<ProgressBody>(&message.Body()))
      text += std::get<std::string>(body->at("message")) + "@" + std::to_string(std::get<double>(body->at("currSize")));
    seen.push_back(text);
  }
  // Counts whole messages only, so the text has to include the name and the colon.
  [[nodiscard]] long Count(const std::string& text) const { return std::count(seen.begin(), seen.end(), text); }
  std::vector<std::string> seen;
};

const PackageFiles kLuaV1 = {{"lua.assetbundle", PackageTree::Bytes(5000, 1)}, {"sub/a.bytes", PackageTree::Bytes(300, 2)}};
const PackageFiles kResV1 = {{"Assetbundles/ui.assetbundle", PackageTree::Bytes(70000, 3)}};

class GameManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder carries the test's name, so tests do not meet in each other's files.
    root = testing::PackageTree::FreshFolder(std::string("gamemanager-") +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // These settings are static and shared by the process; TearDown puts them back in the same
    // order.
    saved = {AppConst::PackageList, AppConst::WebUrl, AppConst::UpdateMode, AppConst::DebugMode};
    // An idle second ends a stalled transfer; a busy machine pauses a sound one for less.
    GameManager::RequestLimits = {2.0, 1.0, 1 << 24};
    PackageTree::Write(root / "data/StreamingAssets", "lua", kLuaV1);
    PackageTree::Write(root / "data/StreamingAssets", "res", kResV1);
    server = std::make_unique<ResourceServer>(root / "server");
    AppConst::PackageList = "lua,res";
    // The address is known only once the server exists, so this has to follow its creation.
    AppConst::WebUrl = server->BaseUrl();
    AppConst::UpdateMode = true;
    AppConst::DebugMode = false;
  }
  void TearDown() override {
    // The engine goes first, as its manager may still be using the server and the files that are
    // removed below.
    engine.reset();
    server.reset();
    std::tie(AppConst::PackageList, AppConst::WebUrl, AppConst::UpdateMode, AppConst::DebugMode) = saved;
    GameManager::RequestLimits = {};
    fs::remove_all(root);
  }
  // Boots the managers, then runs frames until the resource phase ends one way or the other.
  void Run(bool firstRun) {
    // The device, packaged and server folders hang under one root, so a test can prepare and
    // inspect them directly.
    engine::EngineConfig config;
    config.paths = engine::DevicePaths::UnderRoot(root);
    // The new engine is built before the assignment drops an old one. A test that calls Run more
    // than once therefore resets `engine` first, so that two never exist together.
    engine = std::make_unique<engine::Engine>(config);
    // The mark says that extraction has already happened, so the phase goes straight to the update
    // check. It must be set before the manager is added.
    if (!firstRun) engine::PlayerPrefs::SetInt("FirstExtract", 1);
    engine::GameObject::Create(Facade::kManagerObjectName);
    view = engine::GameObject::Create("GlobalGenerator")->AddComponent<RecordingView>();
    AppFacade::Instance().AddManager<LuaManager>(ManagerName::Lua);
    AppFacade::Instance().AddManager<DataManager>(ManagerName::Data);
    // Added last, so that the view and the other two managers are in place when the phase begins.
    manager = AppFacade::Instance().AddManager<GameManager>(ManagerName::Game);
    // Real time, not engine time: a phase that hangs ends here, and the test's own checks then
    // fail.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (view->Count("UpdateMessage:等待进入游戏中...") == 0 && !manager->Failed() &&
           std::chrono::steady_clock::now() < deadline) {
      // Engine time moves by 0.25 s a frame, while the short sleep gives the transfers real time
      // to make progress.
      engine->Step(0.25f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  void Serve(const std::string& package, const PackageFiles& files, const ListStyle& style = {}) {
    PackageTree::Write(root / "server", package, files, style);
  }
  // The device copy of the two packages as they were first extracted.
  void Installed() {
    PackageTree::Write(Data(), "lua", kLuaV1);
    PackageTree::Write(Data(), "res", kResV1);
  }
  [[nodiscard]] fs::path Data() const { return root / "persistent/corvane"; }
  // Shows that a failed update changed nothing: the files and the stored lists are those of the
  // first version, and no partial download is left anywhere under the root.
  void ExpectInstalledV1() const {
    for (const auto& [package, files] : {std::pair{"lua", kLuaV1}, std::pair{"res", kResV1}}) {
      for (const auto& [path, bytes] : files) EXPECT_EQ(PackageTree::Read(Data() / package / path), bytes) << path;
      EXPECT_EQ(PackageTree::Read(Data() / package / "files.txt"), PackageTree::FileList(files)) << package;
    }
    for (const auto& entry : fs::recursive_directory_iterator(root))
      EXPECT_NE(entry.path().extension(), ".part") << entry.path();
  }

  fs::path root;
  std::tuple<std::string, std::string, bool, bool> saved;
  std::unique_ptr<ResourceServer> server;
  std::unique_ptr<engine::Engine> engine;
  RecordingView* view = nullptr;
  GameManager* manager = nullptr;
};

TEST_F(GameManagerTest, FirstRunExtractsThenDownloadsExactlyTheChangedFiles) {
  // The second lua version only adds a file, so its two old files must not be requested again.
  PackageFiles luaV2 = kLuaV1;
  luaV2["sub/new.bytes"] = PackageTree::Bytes(1234, 9);
  PackageFiles resV2 = kResV1;
  // Both the content and the length differ from the first version, by one byte in length, which
  // makes the total below easy to tell apart.
  resV2["Assetbundles/ui.assetbundle"] = PackageTree::Bytes(70001, 4);
  Serve("lua", luaV2);
  Serve("res", resV2);

  Run(true);
  ASSERT_FALSE(manager->Failed());
  EXPECT_EQ(engine::PlayerPrefs::GetInt("FirstExtract"), 1);
  // The order matters: both lists are fetched before the first file, so the whole amount of work
  // is known before a download starts.
  EXPECT_EQ(server->Requests(), (std::vector<std::string>{"lua/files.txt", "res/files.txt", "lua/sub/new.bytes",
                                                          "res/Assetbundles/ui.assetbundle"}));
  for (const auto& [package, files] : {std::pair{"lua", luaV2}, std::pair{"res", resV2}}) {
    for (const auto& [path, bytes] : files) EXPECT_EQ(PackageTree::Read(Data() / package / path), bytes) << path;
    EXPECT_EQ(PackageTree::Read(Data() / package / "files.txt"), PackageTree::FileList(files));
  }
  // Extraction counts restart per package; the check reports every entry; downloads report sizes.
  EXPECT_EQ(view->Count("UpdateMessage:lua文件解压中..."), 2);
  EXPECT_EQ(view->Count("UpdateExtract:1/1"), 2);  // res extracted, then res checked
  // The new lua list has three entries, two old and one new. Extraction handled only the two
  // packaged files, so it cannot have produced this count.
  EXPECT_EQ(view->Count("UpdateExtract:3/3"), 1);
  EXPECT_EQ(view->Count("UpdateProgress:资源更新@1234.000000"), 1);
  // The progress size is a running total over the packages: 1234 + 70001 = 71235.
  EXPECT_EQ(view->Count("UpdateProgress:更新完成@71235.000000"), 1);
  EXPECT_EQ(view->Count("UpdateMessage:等待进入游戏中..."), 1);
}

TEST_F(GameManagerTest, MatchingFilesAndListVariantsDownloadOnlyWhatDiffers) {
  struct Case {
    const char* name;
    ListStyle style;
  };
  // Judging by the cases, the three flags of the style are upper-case hashes, CRLF line ends and a
  // final line feed.
  for (const Case& c : {Case{"plain", {}}, Case{"upper-case MD5", {true, false, true}},
                        Case{"CRLF lines", {false, true, true}}, Case{"no final line feed", {false, false, false}}}) {
    SCOPED_TRACE(c.name);
    // Puts the first version back, since the pass before left "changed" in sub/a.bytes and would
    // leave nothing to download.
    Installed();
    PackageFiles luaV2 = kLuaV1;
    luaV2["sub/a.bytes"] = "changed";
    Serve("lua", luaV2, c.style);
    Serve("res", kResV1, c.style);
    // The server outlives the passes, so its record is emptied to hold this run only.
    server->ClearRequests();
    Run(false);
    ASSERT_FALSE(manager->Failed());
    // The two unchanged files are missing from the requests in every style. If an upper-case hash
    // or a trailing CR broke the comparison, they would be fetched as well.
    EXPECT_EQ(server->Requests(), (std::vector<std::string>{"lua/files.txt", "res/files.txt", "lua/sub/a.bytes"}));
    EXPECT_EQ(PackageTree::Read(Data() / "lua/sub/a.bytes"), "changed");
    // Run builds its new engine before it drops an old one, so the old one goes here.
    engine.reset();
  }
  // Everything matches: no download, the resources are ready straight after the check.
  server->ClearRequests();
  // There is no Installed() before this run: the device holds the result of the last pass, which
  // is just what the server still offers.
  Run(false);
  EXPECT_EQ(server->Requests(), (std::vector<std::string>{"lua/files.txt", "res/files.txt"}));
  EXPECT_EQ(view->Count("UpdateMessage:等待进入游戏中..."), 1);
}

TEST_F(GameManagerTest, EveryFaultStopsWithOneErrorAndLeavesTheOldFiles) {
  PackageFiles resV2 = kResV1;
  // The length is the same as before and only the bytes differ, so a difference in size cannot be
  // what gives the file away.
  resV2["Assetbundles/ui.assetbundle"] = PackageTree::Bytes(70000, 5);
  const std::string changed = "res/Assetbundles/ui.assetbundle";
  const std::string goodList = PackageTree::FileList(resV2);
  struct Case {
    const char* name;
    std::string path;
    Fault fault;
    std::string replacement;
  };
  // "longer than listed" gives the right hash but a size of 100 for 70000 bytes, so only the size
  // can stop it. The two escaping entries stand before a good list, so skipping the bad line would
  // show as a normal update instead of a failure. The short lists end in "trailer" because the
  // parser does not read the last line as an entry, and without it the entry under test would be
  // passed over. "1e3" is a number to some parsers, but not a plain count of bytes.
  const Case cases[] = {
      {"404 file", changed, Fault::NotFound, ""},
      {"500 list", "res/files.txt", Fault::ServerError, ""},
      {"corrupt", changed, Fault::Corrupt, ""},
      {"truncated", changed, Fault::Truncated, ""},
      {"stalled", changed, Fault::Stalled, ""},
      {"longer than listed", "res/files.txt", Fault::Replaced,
       "Assetbundles/ui.assetbundle|" + Util::md5(resV2.begin()->second) + "|100\ntrailer\n"},
      {"../ entry", "res/files.txt", Fault::Replaced, "../escape.bytes|" + Util::md5("x") + "|1\n" + goodList},
      {"absolute entry", "res/files.txt", Fault::Replaced, "/tmp/escape.bytes|" + Util::md5("x") + "|1\n" + goodList},
      {"bad size", "res/files.txt", Fault::Replaced, "a.bytes|" + Util::md5("x") + "|1e3\ntrailer\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Installed();
    Serve("lua", kLuaV1);
    Serve("res", resV2);
    // The server really offers this file, and its content matches the hash in the bad entries. If
    // the "../" path were followed, the download would succeed and the file would turn up on the
    // device, where the check below looks for it.
    PackageTree::WriteFile(root / "server/escape.bytes", "x");
    // Faults stay set on the server, so the one from the pass before is cleared first.
    server->ClearFaults();
    server->SetFault(c.path, c.fault, c.replacement);
    Run(false);
    EXPECT_TRUE(manager->Failed());
    // Exactly one message: the failure must be neither silent nor reported again on later frames.
    EXPECT_EQ(view->Count(std::string("UpdateMessage:") + GameManager::kFailedText), 1);
    EXPECT_EQ(view->Count("UpdateMessage:等待进入游戏中..."), 0);
    ExpectInstalledV1();
    EXPECT_FALSE(fs::exists(root / "persistent/corvane/escape.bytes"));
    engine.reset();
  }
}

// The packaged scripts, extracted on a first run without updates, then started by OnInitialize.
TEST_F(GameManagerTest, OnInitializeStopsAtTheFirstFailedStepAndChecksTheNotchAfterAStart) {
  // OnInitOK leaves a mark in the script state, so the test can tell a script that was loaded from
  // a game that was started.
  const std::string game = "Game = { started = false }\nfunction Game.OnInitOK() Game.started = true end\n";
  const std::string network = "Network = {}\n";
  struct Case {
    const char* name;
    PackageFiles sources;
    const char* failure;  // logged when the start stops, nullptr when it completes
  };
  const Case cases[] = {
      {"sound", {{"Logic/Game.lua", game}, {"Logic/Network.lua", network}}, nullptr},
      {"a file that raises",
       {{"Logic/Game.lua", game}, {"Logic/Network.lua", "error('network boom')"}},
       "network boom"},
      {"a missing file", {{"Logic/Game.lua", game}}, "cannot open Logic/Network"},
      {"no Game.OnInitOK",
       {{"Logic/Game.lua", "Game = {}"}, {"Logic/Network.lua", network}},
       "Game.OnInitOK not exists"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both the packaged files and the device copy are removed; otherwise scripts of the previous
    // case could remain, and "a missing file" would find its Network.lua.
    fs::remove_all(root / "data/StreamingAssets");
    fs::remove_all(root / "persistent");
    PackageTree::Write(root / "data/StreamingAssets", "lua", PackageTree::PackedScripts(c.sources));
    // Only lua is packaged in this test, so the list must not name res any more.
    AppConst::PackageList = "lua";
    AppConst::UpdateMode = false;
    engine::Device::Reset();
    // Stands in for the device call that asks about a notch and answers yes, so that the check has
    // something to report.
    engine::Device::RegisterStaticBool(ShiPei::kNotchClass, ShiPei::kNotchMethod, [] { return true; });
    // A new capture for each case, so a failure text from an earlier case cannot satisfy this one.
    engine::testing_support::LogCapture log;
    Run(true);
    ASSERT_EQ(view->Count("UpdateMessage:等待进入游戏中..."), 1) << "extracted";
    engine::GameObject::Create("ShiPei")->AddComponent<ShiPei>();
    // Takes the place of the scripts' DataManager and appends each value it gets, so `sides` shows
    // both the values and the number of calls: "1" is one call, "11" would be two.
    ASSERT_TRUE(
        LuaManager::lua
            ->DoString("sides = '' DataManager = { GetIsHasNotch = function(s) sides = sides .. s end }")
            .ok);
    manager->OnInitialize();
    // Evaluates an expression in the client's own script state and returns its first value as
    // text.
    const auto eval = [](const char* expression) {
      return LuaManager::lua->DoString(std::string("return ") + expression).values.at(0).ToText();
    };
    EXPECT_EQ(manager->init, c.failure == nullptr);
    EXPECT_EQ(manager->Failed(), c.failure != nullptr);
    // Testing Game for nil first keeps the expression from raising when the script that defines it
    // was not loaded. A Game without OnInitOK has no `started`, which compares as false.
    EXPECT_EQ(eval("Game ~= nil and Game.started == true"), c.failure == nullptr ? "true" : "false");
    EXPECT_EQ(eval("sides"), c.failure == nullptr ? "1" : "") << "the notch check runs after a start only";
    EXPECT_EQ(view->Count(std::string("UpdateMessage:") + GameManager::kScriptsFailedText),
              c.failure == nullptr ? 0 : 1);
    // A failed start must also say why: each failing case looks for its own text in the log.
    if (c.failure != nullptr) {
      EXPECT_NE(log.Text().find(c.failure), std::string::npos) << log.Text();
    } else {
      // Starting again neither fails nor repeats the notch check, so `sides` keeps its single "1".
      manager->OnInitialize();  // the second start of a debug build with a loading view
      EXPECT_FALSE(manager->Failed());
      EXPECT_EQ(eval("sides"), "1");
    }
    engine.reset();
  }
  // The registered device answer is static and would otherwise stay for later tests.
  engine::Device::Reset();
}

TEST(FileList, RefusesEntriesThatLeaveThePackage) {
  // Refused are empty and absolute paths, empty, "." and ".." segments, and backslashes and drive
  // letters, which act as separators or roots on some systems.
  for (const char* path : {"", "/abs", "a/../b", "..", "./a", "a//b", "a/", "a\\b", "c:/x", "a/./b"})
    EXPECT_FALSE(IsSafeRelativePath(path)) << path;
  // The length is given because the constructor from a plain literal would stop at the NUL and see
  // only "a", a valid path. File calls would cut the name at the same place.
  EXPECT_FALSE(IsSafeRelativePath(std::string_view("a\0b", 3)));
  // Dots are refused only when they make up a whole segment, so "..a" and "b.." are ordinary
  // names.
  for (const char* path : {"a", "a/b.c", "Assetbundles/ui/x.assetbundle", "..a/b..", "a.b"})
    EXPECT_TRUE(IsSafeRelativePath(path)) << path;
  // A package name has to be a single segment, as it is used as one folder name.
  EXPECT_TRUE(IsSafeName("lua"));
  EXPECT_FALSE(IsSafeName("lua/sub"));

  const std::string md5 = Util::md5("x");
  // Blank lines are skipped, a fourth field and the CR are ignored, and the last line is dropped,
  // which leaves the one entry of 12 bytes.
  const auto parsed = FileList::Parse("\nsub/a|" + md5 + "|12|extra\r\n\nlast line never read");
  ASSERT_TRUE(parsed.Ok()) << parsed.Error();
  ASSERT_EQ(parsed.Value().size(), 1u);
  EXPECT_EQ(parsed.Value()[0].size, 12u);
  // In turn: no size, a sign, a leading space, a hash one character short, and a size too large
  // for 64 bits. One bad line makes the whole list fail.
  for (const std::string& bad : {"a|" + md5 + "\nt\n", "a|" + md5 + "|-1\nt\n", "a|" + md5 + "| 1\nt\n",
                                 "a|" + md5.substr(1) + "|1\nt\n", "a|" + md5 + "|99999999999999999999999\nt\n"})
    EXPECT_FALSE(FileList::Parse(bad).Ok()) << bad;
}

// Every kind of local path an update check meets, through the opened folder and through full paths
// (a folder that did not exist yet when the check began), with files on both sides of the read
// buffer's size.
TEST(LocalPackageFolder, TellsStaleFilesFromCurrentOnes) {
  namespace fs = std::filesystem;
  const fs::path root = testing::PackageTree::FreshFolder("localpackagefolder");
  const std::string small = testing::PackageTree::Bytes(4096, 1);
  // Three bytes more than the largest buffer, so the file takes more than one read and the last
  // read is a short one.
  const std::string large = testing::PackageTree::Bytes(LocalPackageFolder::kMaxBuffer + 3, 2);
  struct Case {
    std::string path;
    std::string md5;
    bool stale;
  };
  // The paths that hold no readable file carry the hash of empty content. If a failed open or read
  // were treated as zero bytes, they would wrongly match and count as current.
  const std::vector<Case> cases = {
      {"sub/small.bytes", Util::md5(small), false},   {"sub/small.bytes", Util::md5("other"), true},
      {"large.bytes", Util::md5(large), false},       {"large.bytes", Util::md5(small), true},
      {"empty.bytes", Util::md5(""), false},          {"missing.bytes", Util::md5(""), true},
      {"sub/small.bytes/below", Util::md5(""), true}, {"nodir/x.bytes", Util::md5(""), true},
      {"folder.bytes", Util::md5(""), true},          {"fifo.bytes", Util::md5(""), true},
  };
  std::vector<FileEntry> entries;
  // The size is 0 in each entry, even for the large file, so the answer has to come from the hash
  // alone.
  for (const Case& c : cases) entries.push_back({c.path, c.md5, 0});
  for (const bool openedFirst : {false, true}) {
    const fs::path folder = root / (openedFirst ? "late" : "ready");
    // Optional, because the object is built either before or after the files are written,
    // depending on the pass.
    std::optional<LocalPackageFolder> local;
    if (openedFirst) local.emplace(folder.string() + "/", entries);
    testing::PackageTree::WriteFile(folder / "sub/small.bytes", small);
    testing::PackageTree::WriteFile(folder / "large.bytes", large);
    testing::PackageTree::WriteFile(folder / "empty.bytes", "");
    fs::create_directories(folder / "folder.bytes");
    // Opening a FIFO for reading normally waits for a writer, so a check that simply opened it
    // would hang here instead of calling it stale.
    ASSERT_EQ(::mkfifo((folder / "fifo.bytes").c_str(), 0600), 0);
    if (!openedFirst) local.emplace(folder.string() + "/", entries);
    for (const Case& c : cases) {
      // The call names no file: answers come in the order of the entries, so the loop must ask
      // once for each case.
      const Result<bool> stale = local->NextNeedsDownload();
      ASSERT_TRUE(stale.Ok()) << folder << c.path << ": " << stale.Error();
      EXPECT_EQ(stale.Value(), c.stale) << folder << c.path;
    }
  }
  fs::remove_all(root);
}

// Entries of every kind and of very uneven sizes, so that the caller and the helper take them out of
// step: every answer belongs to its own entry, in list order, and a check left half done ends.
TEST(LocalPackageFolder, AnswersInListOrderWhileTwoThreadsShareTheFiles) {
  namespace fs = std::filesystem;
  const fs::path root = testing::PackageTree::FreshFolder("localpackagefolder-shared");
  // There are six sizes and five kinds below. As 5 and 6 share no factor, each kind meets each
  // size within 30 entries, and the 120 entries go through that four times.
  const std::vector<std::size_t> sizes = {0, 1, 4096, 65537, LocalPackageFolder::kMaxBuffer + 1, 3};
  std::vector<FileEntry> entries;
  std::vector<std::string> expected;  // "stale", "current" or "fail"
  // A link to itself cannot be opened and fails with ELOOP. That is an error to report, unlike a
  // missing file, which simply needs a download.
  ASSERT_EQ(::symlink("loop.bytes", (root / "loop.bytes").c_str()), 0);
  for (std::uint32_t i = 0; i < 120; ++i) {
    const std::string path = "dir" + std::to_string(i % 7) + "/file" + std::to_string(i) + ".bytes";
    const std::string bytes = testing::PackageTree::Bytes(sizes[i % sizes.size()], i);
    switch (i % 5) {
      case 0:
      case 1:
        testing::PackageTree::WriteFile(root / path, bytes);
        entries.push_back({path, Util::md5(bytes), bytes.size()});
        expected.push_back("current");
        break;
      case 2:
        // One byte more than the listed content, so the file exists but its hash differs.
        testing::PackageTree::WriteFile(root / path, bytes + "x");
        entries.push_back({path, Util::md5(bytes), bytes.size()});
        expected.push_back("stale");
        break;
      case 3:
        // Listed but not written, so the file is missing and needs a download.
        entries.push_back({path, Util::md5(bytes), bytes.size()});
        expected.push_back("stale");
        break;
      default:
        entries.push_back({"loop.bytes", Util::md5(bytes), bytes.size()});
        expected.push_back("fail");
    }
  }
  const std::string folder = root.string() + "/";
  {
    LocalPackageFolder local(folder, entries);
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const Result<bool> stale = local.NextNeedsDownload();
      const std::string got = !stale ? "fail" : stale.Value() ? "stale" : "current";
      // Stops at the first wrong answer, since once the order has slipped the later ones say
      // nothing.
      ASSERT_EQ(got, expected[i]) << i << " " << entries[i].path << " " << stale.Error();
      if (!stale) {
        EXPECT_EQ(stale.Error(), "md5file() fail, error:" + std::string(std::strerror(ELOOP)) + ": " + folder + "loop.bytes");
      }
    }
    // Asking once too often gives an error instead of waiting for an answer that will not come.
    EXPECT_FALSE(local.NextNeedsDownload().Ok()) << "asked past the last entry";
  }
  {
    LocalPackageFolder local(folder, entries);
    // Takes one answer out of 120 and then drops the object, so its destructor has to end the work
    // still under way. A helper that was not stopped would show as a hang or as an access to freed
    // memory.
    ASSERT_TRUE(local.NextNeedsDownload().Ok());
  }
  fs::remove_all(root);
}

TEST(GameManager, CallDoShowFindsTheLogViewerOnItsObjectAndOpensIt) {
  // No device folders: the resource phase stops at once, which does not matter here.
  engine::Engine engine;
  engine::GameObject* holder = engine::GameObject::Create("GameManager");
  auto* manager = holder->AddComponent<GameManager>();
  // A viewer on another object, which the first call must not pick up.
  engine::GameObject::Create("Elsewhere")->AddComponent<logviewer::LogViewer>();
  manager->CallDoShow(true);
  EXPECT_FALSE(manager->m_LogViewer) << "no viewer on the manager's object: nothing";
  // Added after a call that found nothing: the next call looks again, so the earlier miss was not
  // remembered.
  auto* viewer = holder->AddComponent<logviewer::LogViewer>();
  // A call with false still finds and keeps the viewer, but leaves it closed.
  manager->CallDoShow(false);
  EXPECT_EQ(manager->m_LogViewer.Get(), viewer);
  EXPECT_FALSE(viewer->IsShown());
  manager->CallDoShow(true);
  EXPECT_TRUE(viewer->IsShown());
}

}  // namespace
}  // namespace Corvane
