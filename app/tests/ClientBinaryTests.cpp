// The client binary booting on a fresh data folder against a loopback resource server: the first
// start extracts the packaged scripts, updates them and runs what it downloaded, or stops with a
// non-zero status and the packaged files in place.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "framework/testing/PackageTree.h"
#include "framework/testing/ResourceServer.h"
#include "framework/testing/TestCertificates.h"

namespace {

namespace fs = std::filesystem;
using Corvane::testing::Fault;
using Corvane::testing::PackageFiles;
using Corvane::testing::PackageTree;
using Corvane::testing::ResourceServer;
using Corvane::testing::TestCertificates;

// What the build packs into the binary's package content path.
const fs::path kPackaged = fs::path(CORVANE_DEVICE_ROOT) / "data/StreamingAssets/lua";

const PackageFiles kScriptsV2 = PackageTree::PackedScripts({
    {"Logic/Game.lua", "Game = {}\nfunction Game.OnInitOK() Corvane.Util.Log('scripts v2 started') end\n"},
    {"Logic/Network.lua", "Network = {}\n"},
});

class ClientBinary : public ::testing::Test {
 protected:
  void SetUp() override { PackageTree::Write(root / "server", "lua", kScriptsV2); }
  void TearDown() override {
    server.reset();
    fs::remove_all(root);
  }
  // Boots the binary for `seconds` on a fresh data folder with the update check against `webUrl`;
  // its exit status, its log in `log`.
  int Boot(const std::string& webUrl, int seconds = 4) {
    fs::remove_all(root / "device");
    std::ofstream(root / "client.ini")
        << "[Config]\nUpdateMode=1\nWebUrl=" << webUrl << "\nPackageList=lua\n";
    const std::string command = std::string(CORVANE_CLIENT_BINARY) + " --seconds " + std::to_string(seconds) +
                                " --data-folder " + (root / "device").string() + " --config " +
                                (root / "client.ini").string() + " > " + (root / "client.log").string() +
                                " 2>&1";
    const int status = std::system(command.c_str());
    log = PackageTree::Read(root / "client.log");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  [[nodiscard]] fs::path Installed() const { return root / "device/persistent/corvane/lua"; }
  [[nodiscard]] bool Logged(const std::string& text) const { return log.find(text) != std::string::npos; }
  // The data folder holds exactly the files of `expected` (and its list).
  void ExpectInstalled(const fs::path& expected) const {
    for (const auto& entry : fs::directory_iterator(expected))
      EXPECT_EQ(PackageTree::Read(Installed() / entry.path().filename()), PackageTree::Read(entry.path()))
          << entry.path().filename();
    for (const auto& entry : fs::directory_iterator(Installed()))
      EXPECT_TRUE(fs::exists(expected / entry.path().filename())) << "stray file " << entry.path();
  }

  const fs::path root = PackageTree::FreshFolder("client-binary");
  std::unique_ptr<ResourceServer> server = std::make_unique<ResourceServer>(root / "server");
  std::string log;
};

TEST_F(ClientBinary, FirstStartExtractsUpdatesAndRunsTheUpdatedScripts) {
  ASSERT_TRUE(fs::exists(kPackaged / "files.txt"));
  EXPECT_EQ(Boot(server->BaseUrl()), 0) << log;
  EXPECT_TRUE(Logged("所有文件解包完成")) << log;
  EXPECT_TRUE(Logged("scripts v2 started")) << log;
  EXPECT_FALSE(Logged("scripts started: ")) << "the packaged scripts never ran";
  ExpectInstalled(root / "server/lua");
}

TEST_F(ClientBinary, AFailedDownloadStopsTheBootAndKeepsThePackagedFiles) {
  for (const Fault fault : {Fault::NotFound, Fault::Corrupt}) {
    SCOPED_TRACE(fault == Fault::NotFound ? "404" : "wrong digest");
    server->ClearFaults();
    server->SetFault("lua/lua_logic.assetbundle", fault);
    EXPECT_EQ(Boot(server->BaseUrl()), 1) << log;
    EXPECT_TRUE(Logged("the boot stopped: 资源更新失败")) << log;
    EXPECT_TRUE(Logged(fault == Fault::NotFound ? "HTTP 404" : "differs from the listed")) << log;
    EXPECT_FALSE(Logged("scripts v2 started"));
    EXPECT_FALSE(Logged("scripts started: "));
    ExpectInstalled(kPackaged);
  }
}

TEST_F(ClientBinary, UpdatesComeOverHttpsOrFromThisMachineOnly) {
  EXPECT_EQ(Boot("http://192.0.2.1/android/"), 1) << log;
  EXPECT_TRUE(Logged("plain http is accepted for loopback hosts only")) << log;
  ExpectInstalled(kPackaged);

  const TestCertificates certificates = TestCertificates::Write(root / "pki");
  server = std::make_unique<ResourceServer>(root / "server", &certificates);
  const Corvane::testing::TrustedAuthority trust(certificates.authority);  // the client inherits it
  EXPECT_EQ(Boot(server->BaseUrl()), 0) << log;
  EXPECT_TRUE(Logged("scripts v2 started")) << log;
  ExpectInstalled(root / "server/lua");
}

// A probe in the booted client's own state: the managers the start-up added reach the scripts with
// their members, the name tables and helpers are there, and the script closes with one log line.
TEST_F(ClientBinary, TheBootedScriptsReachTheManagersAndHelpers) {
  PackageTree::Write(root / "server", "lua", PackageTree::PackedScripts({{"Logic/Game.lua", R"lua(
Game = {}
function Game.OnInitOK()
  local missing = {}
  local function want(name, value) if value == nil then missing[#missing + 1] = name end end
  local input, data, scenes = LuaHelper.GetInputManager(), LuaHelper.GetDataManager(), LuaHelper.GetLoadSceneManager()
  want("input:AddEvent", input and input.AddEvent)
  want("data:SaveIntDate", data and data.SaveIntDate)
  want("scenes:LoadSceneAsync", scenes and scenes.LoadSceneAsync)
  want("invoke:InvokeFunction", LuaHelper.GetInvokeMgr() and LuaHelper.GetInvokeMgr().InvokeFunction)
  want("assets:LoadObj", LuaHelper.GetAssetBundleManager() and LuaHelper.GetAssetBundleManager().LoadObj)
  want("GameManager.instance.init", Corvane.GameManager.instance and Corvane.GameManager.instance.init)
  want("LuaHelper.GetUIFrameWork", LuaHelper.GetUIFrameWork)
  want("LuaHelper.GetRealNameAuthentication()", LuaHelper.GetRealNameAuthentication())
  want("Util.DataPath", Corvane.Util.DataPath)
  want("Util.Int", Corvane.Util.Int)
  want("Util.md5file", Corvane.Util.md5file)
  want("SceneName.MainGame", SceneName.MainGame)
  want("ViewLayer.PopupLayer", ViewLayer.PopupLayer)
  want("LoadMode.AssetBundle", LoadMode.AssetBundle)
  want("CopyHelper.CopyString", CopyHelper.CopyString)
  want("Corvane.TimerManager.StartTimer", Corvane.TimerManager.StartTimer)
  Corvane.Util.Log("probe: " .. (#missing == 0 and "all reached" or table.concat(missing, ",")) ..
                   (LuaHelper.GetNetManager() == nil and "" or ", a NetworkManager at start-up"))
end
)lua"},
                                                                       {"Logic/Network.lua", "Network = {}\n"}}));
  EXPECT_EQ(Boot(server->BaseUrl()), 0) << log;
  EXPECT_TRUE(Logged("probe: all reached\n")) << log;
}

// The binary's headless match: each role and the ball shown by its view, checked on every step.
TEST(ClientBinaryMatch, ItsBattleSceneShowsEveryRoleAndTheBallInStepWithTheMatch) {
  const fs::path log = PackageTree::FreshFolder("client-binary-match") / "match.log";
  const std::string command = std::string(CORVANE_CLIENT_BINARY) +
                              " --red 2 --blue 2 --seed 3 --half-seconds 8 --check-invariants > " +
                              log.string() + " 2>&1";
  const int status = std::system(command.c_str());
  const std::string output = PackageTree::Read(log);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
  EXPECT_NE(output.find("views: 4 of 4 roles bound to their models, ball shown, 0 steps off the match"),
            std::string::npos)
      << output;
  fs::remove_all(log.parent_path());
}

}  // namespace
