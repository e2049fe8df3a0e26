/*
 * Gathers the whole source tree in memory, one ScriptBundleWriter per bundle name, then writes the
 * bundles and finally the manifest that lists them. A failure to read or list therefore returns
 * before anything is written, whereas a failed write leaves the earlier files in place.
 */
#include "platform/lua/ScriptPacker.h"

#include <fstream>
#include <iterator>
#include <map>

#include "platform/lua/ScriptBundle.h"
#include "platform/lua/ScriptLoader.h"

namespace lua {

std::optional<std::vector<std::string>> PackScriptTree(const std::filesystem::path& sourceDir,
                                                       const std::filesystem::path& outDir,
                                                       const std::string& extension, std::string* error) {
  auto fail = [error](std::string why) -> std::optional<std::vector<std::string>> {
    if (error != nullptr) *error = std::move(why);
    return std::nullopt;
  };
  std::error_code ec;
  std::map<std::string, ScriptBundleWriter> bundles;
  for (std::filesystem::recursive_directory_iterator it(sourceDir, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file() || it->path().extension() != ".lua") continue;
    std::ifstream in(it->path(), std::ios::binary);
    if (!in) return fail("cannot read " + it->path().string());
    std::string code((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Logic/Game.lua becomes Logic/Game, which the naming functions turn into Game.lua.bytes in
    // lua_logic. generic_string matters because BundleNameFor splits only at "/", not at a Windows
    // backslash.
    const std::string name = std::filesystem::relative(it->path(), sourceDir).replace_extension().generic_string();
    bundles[ScriptLoader::BundleNameFor(name)].Add(ScriptLoader::AssetNameFor(name), std::move(code));
  }
  // A listing error ends the loop just as the end of the tree does, so the two are told apart
  // here.
  if (ec) return fail("cannot list " + sourceDir.string() + ": " + ec.message());
  std::filesystem::create_directories(outDir, ec);
  std::vector<std::string> files;
  for (const auto& [bundle, writer] : bundles) {
    files.push_back(bundle + extension);
    if (!writer.WriteFile(outDir / files.back())) return fail("cannot write " + (outDir / files.back()).string());
  }
  if (!ScriptBundleWriter().AddManifest(files).WriteFile(outDir / "lua")) {
    return fail("cannot write " + (outDir / "lua").string());
  }
  return files;
}

}  // namespace lua
