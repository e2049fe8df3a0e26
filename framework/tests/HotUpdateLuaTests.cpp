/*
 * Runs HotUpdateLua on real script files in a temporary folder and reads the outcome back from
 * inside the Lua state. The fixture writes the modules and loads them once. Each test then builds
 * a HotUpdateLua, which takes its snapshot of the folder, edits some files, asks for a reload and
 * compares the returned paths with State(). The scripts count their loads in a Lua global, so an
 * unwanted reload shows even when the version is unchanged.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "framework/facade/AppFacade.h"
#include "framework/facade/ManagerName.h"
#include "framework/hotreload/HotUpdateLua.h"
#include "framework/lua/LuaManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/tests/TestSupport.h"

namespace Corvane {
namespace {

class HotUpdateLuaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir / "sub");
    engine::GameObject::Create(Facade::kManagerObjectName);
    AppFacade::Instance().AddManager<LuaManager>(ManagerName::Lua);
    // Every module counts its loads and returns its version.
    for (const char* name : {"a", "b", "c"}) Write(name, 1);
    Write("sub/d", 1);
    std::ofstream(dir / "notes.txt") << "not a script";
    // This first load accounts for the "1/1" of each module in State(). sub/d is written but not
    // loaded.
    for (const char* name : {"a", "b", "c"}) ASSERT_TRUE(HotUpdateLua::HotUpdate(Path(name)));
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  [[nodiscard]] std::string Path(const std::string& name) const { return (dir / (name + ".lua")).string(); }
  void Write(const std::string& name, int version) const {
    // The temporary stream closes at the end of the statement, so the whole script is on disk
    // before a reload reads it.
    std::ofstream(Path(name)) << "loads = loads or {}\nloads['" << name << "'] = (loads['" << name
                              << "'] or 0) + 1\nreturn { version = " << version << " }\n";
  }
  // "a=version/loads b=... c=..." of the loaded modules.
  [[nodiscard]] std::string State() const {
    return LuaManager::lua
        ->DoString("local t = {} for _, m in ipairs({'a', 'b', 'c'}) do t[#t + 1] = m .. '=' .. "
                   "package.loaded[m].version .. '/' .. loads[m] end return table.concat(t, ' ')")
        .values.at(0)
        .ToText();
  }

  engine::testing_support::LogCapture log;
  // The process id keeps test processes that run at the same time out of each other's folders.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("hotupdate_" + std::to_string(::getpid()));
  engine::Engine engine;
};

TEST_F(HotUpdateLuaTest, ReloadsExactlyTheFilesChangedSinceTheSnapshot) {
  HotUpdateLua hot(dir.string());
  ASSERT_EQ(hot.luaFilesInfo.paths, (std::vector<std::string>{Path("a"), Path("b"), Path("c")}));  // no subfolders
  EXPECT_TRUE(hot.HotUpdateAllModflyFile().empty());
  EXPECT_EQ(State(), "a=1/1 b=1/1 c=1/1");

  Write("b", 2);
  EXPECT_EQ(hot.HotUpdateAllModflyFile(), std::vector<std::string>{Path("b")});
  EXPECT_EQ(State(), "a=1/1 b=2/2 c=1/1");

  Write("a", 3);
  // b was not edited again, yet it is listed: a reload does not renew the snapshot. Its state goes
  // from 2/2 to 2/3, the same version loaded once more.
  EXPECT_EQ(hot.HotUpdateAllModflyFile(), (std::vector<std::string>{Path("a"), Path("b")}));
  EXPECT_EQ(State(), "a=3/2 b=2/3 c=1/1");

  // A file added after the snapshot is not reloaded and does not shift the others.
  Write("ab", 1);
  Write("c", 4);
  EXPECT_EQ(hot.HotUpdateAllModflyFile(), (std::vector<std::string>{Path("a"), Path("b"), Path("c")}));
  EXPECT_EQ(State(), "a=3/3 b=2/4 c=4/2");
}

TEST_F(HotUpdateLuaTest, BrokenEditKeepsTheLoadedModule) {
  HotUpdateLua hot(dir.string());
  // This script fails before any of it runs, while the one written to c below parses and fails
  // when run. Both must leave version and load count at 1/1.
  std::ofstream(Path("b")) << "return { version = ";  // a syntax error
  EXPECT_TRUE(hot.HotUpdateAllModflyFile().empty());
  EXPECT_EQ(State(), "a=1/1 b=1/1 c=1/1");
  std::ofstream(Path("c")) << "error('boom')";
  EXPECT_FALSE(HotUpdateLua::HotUpdate(Path("c")));
  EXPECT_FALSE(HotUpdateLua::HotUpdate(Path("missing")));
  EXPECT_EQ(State(), "a=1/1 b=1/1 c=1/1");
  EXPECT_NE(log.Text().find("boom"), std::string::npos);

  EXPECT_EQ(HotUpdateLua::OpenDirectory(dir.string()), std::nullopt);
  EXPECT_NE(log.Text().find("未选择文件或目录不存在，" + dir.string()), std::string::npos);
}

}  // namespace
}  // namespace Corvane
