/*
 * Collects named assets in memory and turns them into a bundle file. The typed Add calls encode
 * their object at once and all end in AddRaw, which appends an entry. Encode lays the entries out
 * in the order they were added and has bundle_format::Frame put the header in front. WriteFile
 * encodes afresh at each call, so more assets can be added between writes.
 */
#include "platform/engine/AssetBundleWriter.h"

#include <cassert>
#include <fstream>

#include <spdlog/spdlog.h>

#include "platform/engine/AssetBundle.h"
#include "platform/engine/BundleFormat.h"

namespace engine {

using bundle_format::PutLittleEndian;

AssetBundleWriter& AssetBundleWriter::AddText(std::string name, std::string bytes) {
  return AddRaw(std::move(name), std::string(bundle_format::kText), std::move(bytes));
}

AssetBundleWriter& AssetBundleWriter::AddAudioClip(const AudioClip& clip) {
  return AddRaw(clip.GetName(), std::string(AudioClip::kBundleType), clip.Encode());
}

AssetBundleWriter& AssetBundleWriter::AddSpriteAtlas(const SpriteAtlas& atlas) {
  return AddRaw(atlas.GetName(), std::string(SpriteAtlas::kBundleType), atlas.Encode());
}

AssetBundleWriter& AssetBundleWriter::AddPrefab(std::string name, const PrefabNode& root) {
  return AddRaw(std::move(name), std::string(bundle_format::kPrefab), bundle_format::EncodePrefab(root));
}

AssetBundleWriter& AssetBundleWriter::AddManifest(const std::map<std::string, std::vector<std::string>>& dependencies) {
  return AddRaw(std::string(AssetBundleManifest::kAssetName), std::string(bundle_format::kManifest),
                bundle_format::EncodeManifest(dependencies));
}

AssetBundleWriter& AssetBundleWriter::AddRaw(std::string name, std::string type, std::string data) {
  // The limits are what the 2, 1 and 4 byte length fields in Encode can hold.
  assert(name.size() <= 0xFFFF && type.size() <= 0xFF && data.size() <= 0xFFFFFFFFu);
  entries_.push_back({std::move(name), std::move(type), std::move(data)});
  return *this;
}

std::string AssetBundleWriter::Encode() const {
  std::string payload;
  PutLittleEndian(payload, entries_.size(), 4);
  for (const Entry& e : entries_) {
    // Text "hi" named "a" takes 2+1 bytes for the name, 1+4 for the type and 4+2 for the data: 14
    // in all.
    PutLittleEndian(payload, e.name.size(), 2);
    payload += e.name;
    PutLittleEndian(payload, e.type.size(), 1);
    payload += e.type;
    PutLittleEndian(payload, e.data.size(), 4);
    payload += e.data;
  }
  return bundle_format::Frame(payload);
}

bool AssetBundleWriter::WriteFile(const std::filesystem::path& path) const {
  std::error_code ec;
  // The error code only stops a throw; if the folder is still missing, the open fails and the
  // stream stays failed until the flush below.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  const std::string bytes = Encode();
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Flushing here brings out errors in buffered writes, which the destructor would swallow.
  if (!out.flush()) {
    spdlog::error("bundle {} cannot be written", path.string());
    return false;
  }
  return true;
}

}  // namespace engine
