// The JSON forms of the bundle assets over arbitrary text: the first byte picks the form
// (AssetJson.h), the rest is the text. A decoder either throws std::exception or gives an asset
// that is then used as the client uses it; nothing may crash, and no number may be converted
// outside its type's range.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

#include "platform/engine/BundleFormat.h"
#include "platform/engine/fuzz/AssetJson.h"
#include "platform/engine/fuzz/BundleUse.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using engine::fuzz::AssetJson;
  if (size < 1) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  try {
    switch (static_cast<AssetJson>(data[0] % engine::fuzz::kAssetJsonForms)) {
      case AssetJson::kPrefab:
        engine::fuzz::UseNode(engine::bundle_format::DecodePrefab(text));
        break;
      case AssetJson::kAudioClip:
        (void)engine::AudioClip::Decode("fuzz", text)->Length();
        break;
      case AssetJson::kSpriteAtlas:
        (void)engine::SpriteAtlas::Decode("fuzz", text)->GetSprite("fuzz");
        break;
      case AssetJson::kManifest: {
        const engine::AssetBundleManifest manifest(engine::bundle_format::DecodeManifest(text));
        for (const auto& bundle : manifest.GetAllAssetBundles()) (void)manifest.GetAllDependencies(bundle);
        break;
      }
    }
  } catch (const std::exception&) {
    // Malformed text is refused by throwing; that is the decoders' contract.
  }
  return 0;
}
