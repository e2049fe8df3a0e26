#pragma once
// Development aid: reloads changed script files into the running script state without a restart.
// Construction takes an MD5 snapshot of the "*.lua" files directly in a folder (not its
// subfolders, in name order); HotUpdateAllModflyFile reloads every file whose MD5 differs from that
// snapshot, matched by path. The snapshot is kept, so a later call reloads again every file changed
// since construction; files added later are not reloaded. Nothing in the client calls these; the
// development environment does. Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/util/Result.h"
#include "platform/engine/Component.h"

namespace Corvane {

class HotUpdateLua {
 public:
  struct FilesInfo {
    std::vector<std::string> paths;  // full file paths
    std::vector<std::string> md5s;   // lower-case hexadecimal, one per path
  };

  explicit HotUpdateLua(std::string luaPath);

  FilesInfo luaFilesInfo;
  std::string luaPath;
  std::string selectPath;

  // The files reloaded, in snapshot order.
  std::vector<std::string> HotUpdateAllModflyFile();
  // Runs the file again as the module named by its file name (package.loaded entry replaced). A
  // file that cannot be read or fails to run is logged and the module loaded before stays.
  static bool HotUpdate(const std::string& path);
  // The desktop's file dialog; this build has none, so it logs "未选择文件或目录不存在，" + folder.
  static std::optional<std::string> OpenDirectory(const std::string& folder);

  // The folder's snapshot; fails with "GetMD5HashFromFile() fail,error:" + the reason.
  [[nodiscard]] Result<FilesInfo> GetPathLuaFilesInfo() const;
};

// Makes one HotUpdateLua for the project's script folder (data path + "/Corvane/Lua").
class HotUpdateLuaTool : public engine::Behaviour {
 public:
  std::string luaPath;
  std::unique_ptr<HotUpdateLua> hotUpdateLua;

 protected:
  void Awake() override;
};

}  // namespace Corvane
