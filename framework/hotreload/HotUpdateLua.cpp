/*
 * Finds changed scripts by comparing two runs of GetPathLuaFilesInfo: the one the constructor
 * stored and a new one made at each HotUpdateAllModflyFile call. Each path found in both with a
 * different MD5 goes to HotUpdate, which reads the file, runs it in the state shared through
 * LuaManager and then swaps the module's entry in package.loaded.
 */
#include "framework/hotreload/HotUpdateLua.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include <spdlog/spdlog.h>

#include "framework/config/AppConst.h"
#include "framework/lua/LuaManager.h"
#include "framework/util/Util.h"
#include "platform/lua/LuaCore.h"

namespace Corvane {

// The member path is set before the body runs, because GetPathLuaFilesInfo reads it. If the
// snapshot fails it stays empty, and later update calls then reload nothing.
HotUpdateLua::HotUpdateLua(std::string luaPath) : luaPath(std::move(luaPath)) {
  if (auto info = GetPathLuaFilesInfo()) {
    luaFilesInfo = std::move(info).Value();
  } else {
    spdlog::error("{}", info.Error());
  }
}

Result<HotUpdateLua::FilesInfo> HotUpdateLua::GetPathLuaFilesInfo() const {
  std::vector<std::string> paths;
  std::error_code ec;
  // With ec passed, a folder that cannot be opened gives no entries instead of throwing, so the
  // result is an empty list and not a failure.
  for (const auto& entry : std::filesystem::directory_iterator(luaPath, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".lua") paths.push_back(entry.path().string());
  // Directory iteration has no set order; sorting makes the reload order repeatable.
  std::sort(paths.begin(), paths.end());
  FilesInfo info;
  for (const std::string& path : paths) {
    const Result<std::string> md5 = Util::md5file(path);
    // One file that cannot be hashed fails the whole list, so paths and md5s always match index by
    // index.
    if (!md5) return Result<FilesInfo>::Fail("GetMD5HashFromFile() fail,error:" + md5.Error());
    info.paths.push_back(path);
    info.md5s.push_back(md5.Value());
  }
  return info;
}

std::vector<std::string> HotUpdateLua::HotUpdateAllModflyFile() {
  const Result<FilesInfo> now = GetPathLuaFilesInfo();
  if (!now) {
    spdlog::error("{}", now.Error());
    return {};
  }
  // By path, so a file added or removed since the snapshot does not shift the comparison.
  std::map<std::string, std::string, std::less<>> current;
  for (std::size_t i = 0; i < now.Value().paths.size(); ++i) current[now.Value().paths[i]] = now.Value().md5s[i];
  std::vector<std::string> reloaded;
  for (std::size_t i = 0; i < luaFilesInfo.paths.size(); ++i) {
    const auto it = current.find(luaFilesInfo.paths[i]);
    // Skips files deleted since the snapshot as well as unchanged ones.
    if (it == current.end() || it->second == luaFilesInfo.md5s[i]) continue;
    if (HotUpdate(luaFilesInfo.paths[i])) reloaded.push_back(luaFilesInfo.paths[i]);
  }
  return reloaded;
}

// Scripts that already hold the old module value, say in a local, keep it; only later require
// calls get the new one.
bool HotUpdateLua::HotUpdate(const std::string& path) {
  ::lua::LuaState* state = LuaManager::lua;
  if (state == nullptr) {
    spdlog::error("热更失败, 脚本环境未启动: {}", path);
    return false;
  }
  const Result<std::string> code = Util::GetFileText(path);
  if (!code) {
    spdlog::error("热更失败: {}", code.Error());
    return false;
  }
  // Run first, then replace the loaded module, so a file with an error leaves the old one in place.
  ::lua::CallResult run = state->DoString(code.Value(), "@" + path);
  if (!run.ok) return false;  // logged with its traceback by the state
  // Folder and last extension are dropped: "/x/Lua/Main.lua" becomes "Main".
  const std::string module = std::filesystem::path(path).stem().string();
  lua_State* L = state->Raw();
  lua_getglobal(L, "package");
  lua_getfield(L, -1, "loaded");
  if (!run.values.empty() && !run.values.front().IsNil()) {
    run.values.front().Push(L);
  } else {
    lua_pushboolean(L, 1);  // what require stores for a module that returns nothing
  }
  // The stack holds package, loaded and the value, so -2 is loaded. The call pops the value, and
  // the pop of two below restores the stack.
  lua_setfield(L, -2, module.c_str());
  lua_pop(L, 2);
  return true;
}

std::optional<std::string> HotUpdateLua::OpenDirectory(const std::string& folder) {
  spdlog::info("未选择文件或目录不存在，{}", folder);
  return std::nullopt;
}

void HotUpdateLuaTool::Awake() {
  luaPath = AppConst::FrameworkRoot() + "/Lua";
  hotUpdateLua = std::make_unique<HotUpdateLua>(luaPath);
}

}  // namespace Corvane
