#pragma once
// Finds script sources by name ("Logic/Game"), in search bundles (bundle mode) or as loose ".lua"
// files below search paths. Bundle naming: a name with a directory part (its last "/" after the first
// character) lies in the bundle "lua_" + the directory lower-cased with "/" turned into "_"; other
// names in "lua". Inside, the asset is the file name, plus ".lua" unless it ends so, plus ".bytes":
// "Logic/Game" is Game.lua.bytes in lua_logic.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/lua/ScriptBundle.h"

namespace lua {

struct ScriptSource {
  std::string code;
  std::string chunkName;  // "@" + where it came from, for error texts
};

class ScriptLoader {
 public:
  explicit ScriptLoader(bool bundleMode = false) : bundleMode_(bundleMode) {}

  [[nodiscard]] bool BundleMode() const noexcept { return bundleMode_; }
  void AddSearchPath(std::filesystem::path directory);
  // Registers (or replaces) a search bundle under its search name ("lua_logic").
  void AddSearchBundle(std::string name, ScriptBundle bundle);
  [[nodiscard]] std::size_t SearchBundleCount() const noexcept { return bundles_.size(); }

  // The source of `name`; nullopt with the places searched appended to `searched` (one per line).
  [[nodiscard]] std::optional<ScriptSource> Find(std::string_view name, std::string* searched = nullptr) const;

  [[nodiscard]] static std::string BundleNameFor(std::string_view name);
  [[nodiscard]] static std::string AssetNameFor(std::string_view name);

 private:
  bool bundleMode_;
  std::vector<std::filesystem::path> paths_;
  std::map<std::string, ScriptBundle, std::less<>> bundles_;
};

}  // namespace lua
