#pragma once
// Test support: writes package trees (a folder per package holding its files and "files.txt")
// and the list text itself, in the sound form or in the damaged variants the readers must survive.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace Corvane::testing {

struct ListStyle {
  bool upperCaseMd5 = false;
  bool crlf = false;
  bool finalLineFeed = true;
  std::string trailer = "trailer";  // the last line, never read as an entry
};

// Relative path inside the package -> file bytes.
using PackageFiles = std::map<std::string, std::string>;

class PackageTree {
 public:
  // "path|md5|size" per file in map order, then the trailer line.
  [[nodiscard]] static std::string FileList(const PackageFiles& files, const ListStyle& style = {});
  // Writes root/package/<each file> and root/package/files.txt.
  static void Write(const std::filesystem::path& root, const std::string& package, const PackageFiles& files,
                    const ListStyle& style = {});
  static void WriteFile(const std::filesystem::path& file, const std::string& bytes);
  // The whole file (empty when it cannot be read).
  [[nodiscard]] static std::string Read(const std::filesystem::path& file);
  // An empty folder below the temporary folder, named `name` + "-" + the process id so that
  // parallel runs of the tests (several build presets) stay apart.
  [[nodiscard]] static std::filesystem::path FreshFolder(const std::string& name);
  // The script package of Lua sources (relative path -> code, e.g. "Logic/Game.lua"): the bundles
  // and their manifest "lua", as the build packs them.
  [[nodiscard]] static PackageFiles PackedScripts(const PackageFiles& sources);
  // A deterministic body of `size` bytes that differs by `seed`.
  [[nodiscard]] static std::string Bytes(std::size_t size, std::uint32_t seed);
};

}  // namespace Corvane::testing
