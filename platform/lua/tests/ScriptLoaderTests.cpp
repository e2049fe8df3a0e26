/*
 * Follows Lua scripts from source tree to execution. Script names map to a bundle and an asset,
 * ScriptBundleWriter and ScriptBundle::Parse write and read the bundle bytes, ScriptLoader finds
 * scripts in registered bundles or loose directories, and PackScriptTree builds bundles by the
 * same naming rule. Loader and packer must agree on that rule, or packed scripts would not be
 * found. The tests that touch the disk work in a temporary directory of their own and remove it at
 * the end.
 */
#include "platform/lua/ScriptLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/lua/LuaState.h"
#include "platform/lua/ScriptPacker.h"
#include "platform/lua/Stack.h"

namespace {

using lua::ScriptBundle;
using lua::ScriptBundleWriter;
using lua::ScriptLoader;

TEST(ScriptLoader, NamesMapToBundleAndAsset) {
  struct Case {
    const char* name;
    const char* bundle;
    const char* asset;
  };
  // Directories are lowercased and joined to "lua" with underscores, while the file name keeps its
  // case: UI/Login/Panel becomes Panel.lua.bytes in lua_ui_login. A .lua ending is not doubled and
  // a leading slash is ignored.
  const std::vector<Case> cases = {
      {"Logic/Game", "lua_logic", "Game.lua.bytes"},
      {"UI/Login/Panel", "lua_ui_login", "Panel.lua.bytes"},
      {"Logic/Game.lua", "lua_logic", "Game.lua.bytes"},
      {"Main", "lua", "Main.lua.bytes"},
      {"/Main", "lua", "Main.lua.bytes"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScriptLoader::BundleNameFor(c.name), c.bundle) << c.name;
    EXPECT_EQ(ScriptLoader::AssetNameFor(c.name), c.asset) << c.name;
  }
}

TEST(ScriptBundle, RoundTripsAndRejectsDamagedBytes) {
  const std::string bytes = ScriptBundleWriter().Add("Game.lua.bytes", "return 1").Add("empty", "").Bytes();
  const auto bundle = ScriptBundle::Parse(bytes);
  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->Size(), 2u);
  EXPECT_EQ(*bundle->Find("Game.lua.bytes"), "return 1");
  // Asset names are case-sensitive, unlike the directory part of a script name.
  EXPECT_EQ(bundle->Find("game.lua.bytes"), nullptr);

  std::string flipped = bytes;
  // Byte 20 lies beyond the four leading bytes that the XXXX case replaces, so the data still
  // looks like a bundle and only the checksum can reveal the change.
  flipped[20] ^= 0x01;
  // The writer accepts a repeated name and produces a valid checksum, so it is Parse that has to
  // refuse it.
  const std::string duplicate = ScriptBundleWriter().Add("a", "1").Add("a", "2").Bytes();
  struct Case {
    std::string bytes;
    const char* why;
  };
  const std::vector<Case> cases = {
      {"", "not a script bundle"},
      {"XXXX" + bytes.substr(4), "not a script bundle"},
      {flipped, "checksum mismatch"},
      {bytes.substr(0, bytes.size() - 1), "checksum mismatch"},
      {duplicate, "duplicate asset a"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ScriptBundle::Parse(c.bytes, &error));
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
  }
}

TEST(ScriptBundle, ManifestListsBundlesInOrder) {
  const auto manifest = ScriptBundle::Parse(ScriptBundleWriter().AddManifest({"lua.unity3d", "lua_logic.unity3d"}).Bytes());
  ASSERT_TRUE(manifest);
  EXPECT_EQ(manifest->ListedBundles(), (std::vector<std::string>{"lua.unity3d", "lua_logic.unity3d"}));
  // A bundle without a manifest gives no list at all, which differs from an empty one.
  EXPECT_FALSE(ScriptBundle::Parse(ScriptBundleWriter().Bytes())->ListedBundles());
}

TEST(ScriptLoader, DoFileRunsBundledScriptsAndNamesWhatItSearched) {
  lua::LuaState state({.bundleMode = true});
  state.Loader().AddSearchBundle(
      "lua_logic", *ScriptBundle::Parse(ScriptBundleWriter()
                                            .Add("Game.lua.bytes", "Game = { ran = true }")
                                            .Add("Util.lua.bytes", "return { answer = 42 }")
                                            .Bytes()));
  state.Loader().AddSearchBundle("lua", *ScriptBundle::Parse(ScriptBundleWriter().Add("Main.lua.bytes", "main = 1").Bytes()));
  ASSERT_TRUE(state.DoFile("Logic/Game").ok);
  EXPECT_EQ(state.DoString("return Game.ran").values.at(0).ToText(), "true");
  ASSERT_TRUE(state.DoFile("Main").ok);
  // Dots and slashes in a module name lead to the same asset, so the sum is 42 + 42.
  EXPECT_EQ(state.DoString("return require('Logic.Util').answer + require('Logic/Util').answer").values.at(0).ToText(),
            "84");

  const lua::CallResult missing = state.DoFile("Logic/Network");
  EXPECT_FALSE(missing.ok);
  // Only the first line has a fixed text; the lines after it name the places searched.
  EXPECT_EQ(missing.error.substr(0, missing.error.find('\n')),
            "cannot open Logic/Network: No such file or directory");
  EXPECT_NE(missing.error.find("Network.lua.bytes in search bundle lua_logic"), std::string::npos) << missing.error;
  EXPECT_FALSE(state.DoFile("Other/Game").ok) << "no bundle lua_other";
}

TEST(ScriptLoader, LooseFilesOutsideBundleMode) {
  // The process id keeps test processes running at the same time out of each other's directory.
  const auto dir = std::filesystem::temp_directory_path() / ("lua_loader_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "Logic");
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before the loader reads it.
  std::ofstream(dir / "Logic" / "Game.lua") << "Game = { loose = true }\nerror('after')";
  lua::LuaState state;
  state.Loader().AddSearchPath(dir);
  const lua::CallResult failed = state.DoFile("Logic/Game");
  EXPECT_FALSE(failed.ok);
  EXPECT_NE(failed.error.find("Game.lua:2: after"), std::string::npos) << failed.error;
  // The script failed on its second line, but the assignment on the first had already run and is
  // not undone.
  EXPECT_EQ(state.DoString("return Game.loose").values.at(0).ToText(), "true");
  const lua::CallResult missing = state.DoFile("Logic/None");
  EXPECT_NE(missing.error.find("cannot open Logic/None: No such file or directory"), std::string::npos);
  EXPECT_NE(missing.error.find((dir / "Logic" / "None.lua").string()), std::string::npos);
  std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

TEST(ScriptPacker, PacksATreeByTheNamingRule) {
  const auto root = std::filesystem::temp_directory_path() / ("lua_packer_" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "src" / "UI" / "Login");
  std::ofstream(root / "src" / "Main.lua") << "main = true";
  std::ofstream(root / "src" / "UI" / "Login" / "Panel.lua") << "panel = true";
  std::ofstream(root / "src" / "notes.txt") << "not a script";
  const auto files = lua::PackScriptTree(root / "src", root / "out", ".unity3d");
  ASSERT_TRUE(files);
  // The script at the root goes to the bundle named just "lua", notes.txt produces nothing, and
  // the returned names carry the extension.
  EXPECT_EQ(*files, (std::vector<std::string>{"lua.unity3d", "lua_ui_login.unity3d"}));
  // The file "lua" without an extension is the manifest, separate from the script bundle
  // lua.unity3d.
  EXPECT_EQ(ScriptBundle::Load(root / "out" / "lua")->ListedBundles(), *files);
  const auto login = ScriptBundle::Load(root / "out" / "lua_ui_login.unity3d");
  ASSERT_TRUE(login);
  EXPECT_EQ(*login->Find("Panel.lua.bytes"), "panel = true");
  EXPECT_EQ(login->Size(), 1u);
  std::string error;
  EXPECT_FALSE(lua::PackScriptTree(root / "absent", root / "out2", ".x", &error));
  EXPECT_NE(error.find("cannot list"), std::string::npos);
  std::filesystem::remove_all(root);
}

}  // namespace
