// Seeds of the engine's fuzz targets, written with the engine's own writers: bundles (whole files
// and payloads), the assets' JSON forms and a saved prefs file, and the inputs of the findings
// mended so far.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/engine/AssetBundleWriter.h"
#include "platform/engine/BundleFormat.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/fuzz/AssetJson.h"
#include "platform/fuzzing/SeedWriter.h"

namespace {

using engine::fuzz::AssetJson;

// AssetJsonSeeds searches the encoded form of this prefab for its layer, so a change of `layer`
// here must be matched there. The inactive child and its component make the encoded tree carry
// nesting, a cleared flag and string properties as well as plain numbers.
engine::PrefabNode SamplePrefab() {
  engine::PrefabNode root;
  root.name = "Player";
  root.layer = 5;
  root.localPosition = {1.5F, -2.0F, 0.25F};
  root.transformProperties.Set("anchorMin", "0.5,1");
  engine::PrefabNode child;
  child.name = "Shadow";
  child.active = false;
  child.components.push_back({"Marker", {{"label", "x"}, {"color", "1,0,0,1"}, {"count", "3"}}});
  root.children.push_back(child);
  return root;
}

// The first byte of the seed is the numeric value of `form` and the document follows it unchanged,
// so one target can serve all four JSON forms. Renumbering AssetJson changes which form an already
// written seed stands for.
std::string AssetJsonSeed(AssetJson form, const std::string& text) {
  return std::string(1, static_cast<char>(form)) + text;
}

void BundleSeeds(fuzzing::SeedWriter& seeds) {
  const std::string whole =
      engine::AssetBundleWriter()
          .AddText("readme", "text asset")
          .AddPrefab("Player", SamplePrefab())
          .AddAudioClip(engine::AudioClip("kick", 22050, 2, 11025))
          .AddSpriteAtlas(engine::SpriteAtlas("record", {"002", "003"}))
          .AddManifest({{"ui.assetbundle", {"common.assetbundle"}}, {"common.assetbundle", {}}})
          .Encode();
  seeds.Add("platform_engine_bundle_fuzz", "every-kind", whole);
  // The payload target gets the same bundle without its first kHeaderSize bytes, so its input
  // begins where the header ends.
  seeds.Add("platform_engine_bundle_payload_fuzz", "every-kind",
            whole.substr(engine::bundle_format::kHeaderSize));
  // Two loops share one manifest: a to b and back to a, and a to b to c and back to a.
  const std::string cyclic =
      engine::AssetBundleWriter().AddManifest({{"a", {"b"}}, {"b", {"a", "c"}}, {"c", {"a"}}}).Encode();
  seeds.Add("platform_engine_bundle_payload_fuzz", "cyclic-manifest",
            cyclic.substr(engine::bundle_format::kHeaderSize));
}

void AssetJsonSeeds(fuzzing::SeedWriter& seeds) {
  const std::string target = "platform_engine_asset_json_fuzz";
  const std::string prefab = engine::bundle_format::EncodePrefab(SamplePrefab());
  seeds.Add(target, "prefab", AssetJsonSeed(AssetJson::kPrefab, prefab));
  seeds.Add(target, "audioclip",
            AssetJsonSeed(AssetJson::kAudioClip, engine::AudioClip("kick", 22050, 2, 11025).Encode()));
  seeds.Add(target, "spriteatlas",
            AssetJsonSeed(AssetJson::kSpriteAtlas, engine::SpriteAtlas("a", {"1", "2"}).Encode()));
  seeds.Add(target, "manifest",
            AssetJsonSeed(AssetJson::kManifest, engine::bundle_format::EncodeManifest({{"a", {"b"}}})));
  // Numbers that are no int (their conversion was undefined).
  std::string hugeLayer = prefab;
  // The 9 is the length of `"layer":5`. The search needs the encoder to write no space after the
  // colon and the sample's layer to stay 5; otherwise find gives npos and replace throws
  // std::out_of_range.
  hugeLayer.replace(hugeLayer.find("\"layer\":5"), 9, "\"layer\":1e300");
  seeds.Add(target, "prefab-layer-1e300", AssetJsonSeed(AssetJson::kPrefab, hugeLayer));
  seeds.Add(target, "audioclip-frequency-1e300",
            AssetJsonSeed(AssetJson::kAudioClip, R"({"frequency":1e300,"channels":1,"samples":1})"));
}

void PrefsSeeds(fuzzing::SeedWriter& seeds) {
  const std::string target = "platform_engine_prefs_fuzz";
  // The process id keeps seed writers that run at the same time from using one another's file.
  const auto file =
      std::filesystem::temp_directory_path() / ("prefs-seed-" + std::to_string(::getpid()) + ".json");
  {
    // The inner block ends the store's life before its file is removed below.
    engine::PrefsStore prefs(file);
    prefs.SetInt("FPSFrames", 45);
    // Written as a subtraction because 2147483648 does not fit a 32-bit int; the result is the
    // lowest int.
    prefs.SetInt("Lowest", -2147483647 - 1);
    prefs.SetFloat("MusicVolume", 0.75F);
    prefs.SetString("PlayerName", "\xe7\x90\x83");
    // A failed save costs only the "saved" seed: the handwritten ones below are still added, and
    // removing a file that does not exist is no error.
    if (prefs.Save()) {
      std::ifstream in(file, std::ios::binary);
      seeds.Add(target, "saved",
                std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }
  }
  std::filesystem::remove(file);
  // Numbers beyond their type: the ints' conversion was undefined; the float read as an infinity,
  // which was saved as null and made the next load fail.
  seeds.Add(target, "version-1e300", R"({"version":1e300,"values":{}})");
  seeds.Add(target, "int-1e300", R"({"version":1,"values":{"k":{"i":1e300}}})");
  // A valid entry stands beside the one out of range, so a single load has to deal with both.
  seeds.Add(target, "float-1e300", R"({"version":1,"values":{"k":{"f":1e300},"kept":{"i":1}}})");
}

}  // namespace

int main(int argc, char** argv) {
  fuzzing::SeedWriter seeds(argc, argv);
  BundleSeeds(seeds);
  AssetJsonSeeds(seeds);
  PrefsSeeds(seeds);
  return seeds.Finish();
}
