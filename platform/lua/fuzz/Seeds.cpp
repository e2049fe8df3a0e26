// Seeds of the script layer's fuzz targets: script bundles from the bundle writer (whole files, and
// bodies without their checksum) and JSON text from cjson's own encoder.
#include <cstdlib>
#include <string>

#include "platform/fuzzing/SeedWriter.h"
#include "platform/lua/LuaState.h"
#include "platform/lua/NativeLibraries.h"
#include "platform/lua/ScriptBundle.h"

namespace {

void BundleSeeds(fuzzing::SeedWriter& seeds) {
  // The second script is empty on purpose: a zero-length asset is a boundary the fuzzers then
  // start from.
  const std::string scripts = lua::ScriptBundleWriter()
                                  .Add("Logic/Game.lua", "return { start = function() end }")
                                  .Add("Common/Util.lua", "")
                                  .Bytes();
  const std::string manifest =
      lua::ScriptBundleWriter().AddManifest({"lua_logic.bundle", "lua_common.bundle"}).Bytes();
  for (const auto& [name, bytes] : {std::pair{"scripts", scripts}, std::pair{"manifest", manifest}}) {
    seeds.Add("platform_lua_bundle_fuzzer", name, bytes);
    // The content fuzzer seals its input itself, so a seed that kept its last four bytes would end
    // up with a second checksum behind the first.
    seeds.Add("platform_lua_bundle_content_fuzzer", name,
              bytes.substr(0, bytes.size() - 4));  // without the CRC
  }
}

void JsonSeeds(fuzzing::SeedWriter& seeds) {
  lua::LuaState state;
  if (!lua::OpenNativeLibraries(state)) return;
  // The raw string hands the backslashes to Lua untouched; Lua turns them into one backslash and a
  // newline, which the encoder has to escape again.
  const lua::CallResult text = state.DoString(R"(
    return require('cjson').encode({ name = 'player', level = 12, volume = 0.75, friends = { 1, 2, 3 },
                                     room = { id = -7, open = true, tags = {} }, note = 'a "quoted" \\ line\n' })
  )");
  if (text.ok && !text.values.empty())
    seeds.Add("platform_lua_json_fuzzer", "record", text.values.front().ToText());
  // Written by hand, so it is added even if the script above fails. It brings null, an exponent
  // and a surrogate pair, which the record lacks.
  seeds.Add("platform_lua_json_fuzzer", "scalars",
            R"([null, true, false, 0, -1.5e-7, "\u00e9\ud83d\ude00"])");
}

}  // namespace

int main(int argc, char** argv) {
  fuzzing::SeedWriter seeds(argc, argv);
  BundleSeeds(seeds);
  JsonSeeds(seeds);
  return seeds.Finish();
}
