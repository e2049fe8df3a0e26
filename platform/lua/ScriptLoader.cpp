/*
 * Resolves a script name to source text in one of two exclusive ways, chosen at construction.
 * Bundle mode derives one bundle name and one asset name and looks nowhere else; otherwise the
 * search paths are tried in the order added, and the first file that opens wins. PackScriptTree
 * uses the same two naming functions, so a change to them means packing the scripts again.
 */
#include "platform/lua/ScriptLoader.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

#include <fmt/format.h>

namespace lua {
namespace {
bool EndsWithLua(std::string_view name) { return name.size() >= 4 && name.substr(name.size() - 4) == ".lua"; }
}  // namespace

void ScriptLoader::AddSearchPath(std::filesystem::path directory) { paths_.push_back(std::move(directory)); }

void ScriptLoader::AddSearchBundle(std::string name, ScriptBundle bundle) {
  bundles_.insert_or_assign(std::move(name), std::move(bundle));
}

std::string ScriptLoader::BundleNameFor(std::string_view name) {
  const std::size_t slash = name.rfind('/');
  // "Game" and "/Game" both give "lua", while "Logic/UI/Main" is cut at its last slash and gives
  // "lua_logic_ui".
  if (slash == std::string_view::npos || slash == 0) return "lua";
  std::string bundle("lua_");
  for (const char c : name.substr(0, slash)) {
    bundle.push_back(c == '/' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  return bundle;
}

std::string ScriptLoader::AssetNameFor(std::string_view name) {
  const std::size_t slash = name.rfind('/');
  std::string asset(slash == std::string_view::npos ? name : name.substr(slash + 1));
  // "Game" and "Game.lua" both end as Game.lua.bytes; unlike the directory, the file name keeps
  // its case.
  if (!EndsWithLua(asset)) asset += ".lua";
  return asset + ".bytes";
}

std::optional<ScriptSource> ScriptLoader::Find(std::string_view name, std::string* searched) const {
  if (bundleMode_) {
    const std::string bundleName = BundleNameFor(name);
    const std::string asset = AssetNameFor(name);
    if (const auto it = bundles_.find(bundleName); it != bundles_.end()) {
      if (const std::string* code = it->second.Find(asset)) return ScriptSource{*code, fmt::format("@{}", name)};
    }
    if (searched != nullptr) *searched += fmt::format("\n\tno asset {} in search bundle {}", asset, bundleName);
    return std::nullopt;
  }
  const std::string file = EndsWithLua(name) ? std::string(name) : fmt::format("{}.lua", name);
  for (const std::filesystem::path& dir : paths_) {
    const std::filesystem::path path = dir / file;
    std::ifstream in(path, std::ios::binary);
    if (in) {
      std::string code((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      return ScriptSource{std::move(code), fmt::format("@{}", path.string())};
    }
    // Each miss is noted at once, so `searched` can hold text even when a later directory has the
    // file.
    if (searched != nullptr) *searched += fmt::format("\n\tno file {}", path.string());
  }
  return std::nullopt;
}

}  // namespace lua
