#pragma once
// Packs a folder of ".lua" files into search bundles by the loader's naming rule, plus the manifest
// "lua" that lists them (tests, tools, the client's fixture scripts). "Logic/Game.lua" below the
// source goes into <out>/lua_logic<extension> as Game.lua.bytes. Bundles are listed sorted by name.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace lua {

// The bundle file names written, or nullopt (with `error`) when a file cannot be read or written.
[[nodiscard]] std::optional<std::vector<std::string>> PackScriptTree(const std::filesystem::path& sourceDir,
                                                                     const std::filesystem::path& outDir,
                                                                     const std::string& extension,
                                                                     std::string* error = nullptr);

}  // namespace lua
