/*
 * Turns a bundle file into a set of named, decoded assets and keeps track of which files are open.
 * Loading reads the whole file, checks header and checksum, decodes every asset up front and then
 * enters the bundle in the current engine's registry under its file path. The registry holds weak
 * references, so the callers' shared pointers decide how long a bundle lives. The asynchronous
 * calls wrap the same synchronous functions in requests that do the work when they are advanced.
 */
#include "platform/engine/AssetBundle.h"

#include <fstream>
#include <set>
#include <sstream>

#include <spdlog/spdlog.h>

#include "platform/engine/AssetRegistry.h"
#include "platform/engine/AssetTypes.h"
#include "platform/engine/AudioClip.h"
#include "platform/engine/BundleFormat.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SpriteAtlas.h"

namespace engine {
namespace {

namespace fmt_ = bundle_format;

// Bounds-checked little-endian reader over the payload.
class Reader {
 public:
  // Keeps a view and no copy, so the bytes must outlive the reader.
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  // When too few bytes are left, it returns false with the value untouched and nothing consumed.
  bool Read(std::uint64_t& value, int size) {
    if (bytes_.size() < static_cast<std::size_t>(size)) return false;
    value = 0;
    // The lowest byte comes first: 0x2C, 0x01 reads as 44 + 1 * 256 = 300. Going through unsigned
    // char keeps bytes from 0x80 up from being sign-extended over the higher bits.
    for (int i = 0; i < size; ++i) value |= std::uint64_t{static_cast<unsigned char>(bytes_[static_cast<std::size_t>(i)])} << (8 * i);
    bytes_.remove_prefix(static_cast<std::size_t>(size));
    return true;
  }
  // The length is compared with the remaining bytes before the copy. If the text is too short the
  // length field is already consumed, so a caller must stop after a failure.
  bool ReadString(std::string& out, int lengthSize) {
    std::uint64_t length = 0;
    if (!Read(length, lengthSize) || bytes_.size() < length) return false;
    out.assign(bytes_.substr(0, length));
    bytes_.remove_prefix(length);
    return true;
  }
  [[nodiscard]] bool AtEnd() const noexcept { return bytes_.empty(); }

 private:
  std::string_view bytes_;
};

// Built-in types are matched first, and registered decoders are asked only for other names. An
// unknown type throws, which the bundle decoder turns into an error message.
std::shared_ptr<Asset> DecodeAsset(const std::string& name, const std::string& type, const std::string& data) {
  if (type == fmt_::kText) return std::make_shared<TextAsset>(name, data);
  if (type == fmt_::kPrefab) return std::make_shared<Prefab>(name, fmt_::DecodePrefab(data));
  if (type == AudioClip::kBundleType) return AudioClip::Decode(name, data);
  if (type == SpriteAtlas::kBundleType) return SpriteAtlas::Decode(name, data);
  if (type == fmt_::kManifest) return std::make_shared<AssetBundleManifest>(fmt_::DecodeManifest(data));
  if (const AssetTypes::Decoder* decoder = AssetTypes::Find(type)) return (*decoder)(name, data);
  throw std::runtime_error("asset \"" + name + "\" has the unknown type \"" + type + "\"");
}

// Gives different spellings of one path, such as "a/../b" and "b", the same registry key. If the
// file system cannot resolve the path, a purely textual clean-up stands in, so this does not fail
// on a bad path.
std::filesystem::path KeyOf(const std::filesystem::path& path) {
  std::error_code ec;
  auto key = std::filesystem::weakly_canonical(path, ec);
  return ec ? path.lexically_normal() : key;
}

AssetRegistry& Registry() noexcept { return Engine::Current().Assets(); }

}  // namespace

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
  std::vector<std::string> names;
  for (const auto& [name, deps] : dependencies_) names.push_back(name);
  return names;
}

std::vector<std::string> AssetBundleManifest::GetDirectDependencies(std::string_view bundle) const {
  const auto it = dependencies_.find(std::string(bundle));
  return it == dependencies_.end() ? std::vector<std::string>{} : it->second;
}

// Walks the dependencies depth first and adds each name after its own dependencies, so loading in
// the returned order meets every need first when there are no cycles. If A needs B and C, and B
// needs D, the result for A is D, B, C.
std::vector<std::string> AssetBundleManifest::GetAllDependencies(std::string_view bundle) const {
  std::vector<std::string> order;
  // Starting with the bundle itself keeps it out of its own list, and names already seen end the
  // walk in a cycle.
  std::set<std::string, std::less<>> seen{std::string(bundle)};
  // A lambda cannot name itself, so it receives itself as an argument in order to recurse.
  const auto visit = [&](const auto& self, std::string_view name) -> void {
    for (const std::string& dep : GetDirectDependencies(name)) {
      if (!seen.insert(dep).second) continue;
      self(self, dep);
      order.push_back(dep);
    }
  };
  visit(visit, bundle);
  return order;
}

// Works from memory alone and does not register the result. Any failure returns null, with the
// reason in the error string if one was passed, and the partly filled bundle is dropped.
std::shared_ptr<AssetBundle> AssetBundle::Decode(std::string_view bytes, std::string name, std::string* error) {
  const auto fail = [&](const std::string& why) -> std::shared_ptr<AssetBundle> {
    if (error) *error = why;
    return nullptr;
  };
  if (bytes.size() < fmt_::kHeaderSize) return fail("truncated: shorter than the bundle header");
  if (bytes.substr(0, 4) != fmt_::kMagic) return fail("not a bundle file (bad magic)");
  Reader header(bytes.substr(4, fmt_::kHeaderSize - 4));
  std::uint64_t version = 0, size = 0, crc = 0;
  static_cast<void>(header.Read(version, 4) && header.Read(size, 8) && header.Read(crc, 4));
  if (version != fmt_::kVersion) return fail("unsupported bundle version " + std::to_string(version));
  const std::string_view payload = bytes.substr(fmt_::kHeaderSize);
  // The payload must match the declared size exactly. Testing this before the checksum lets a
  // cut-off download be reported as truncated and not as corrupted.
  if (payload.size() < size) {
    return fail("truncated: " + std::to_string(payload.size()) + " of " + std::to_string(size) + " payload bytes");
  }
  if (payload.size() > size) return fail("trailing bytes after the payload");
  if (fmt_::Crc32(payload) != crc) return fail("corrupted: checksum mismatch");

  auto bundle = std::shared_ptr<AssetBundle>(new AssetBundle(std::move(name)));
  Reader reader(payload);
  std::uint64_t count = 0;
  if (!reader.Read(count, 4)) return fail("malformed: no asset count");
  // The count is not used to reserve memory; one that is too large simply ends at the first asset
  // that cannot be read.
  for (std::uint64_t i = 0; i < count; ++i) {
    std::string assetName, type, data;
    if (!reader.ReadString(assetName, 2) || !reader.ReadString(type, 1) || !reader.ReadString(data, 4)) {
      return fail("malformed: asset " + std::to_string(i) + " runs past the payload");
    }
    // Without this check emplace would silently keep the first asset and discard the second.
    if (bundle->assets_.contains(assetName)) return fail("malformed: duplicate asset \"" + assetName + "\"");
    try {
      bundle->assets_.emplace(assetName, DecodeAsset(assetName, type, data));
    } catch (const std::exception& e) {
      // Decoders report bad data by throwing; catching here keeps to the null-and-message contract
      // and names the asset at fault.
      return fail("malformed asset \"" + assetName + "\": " + e.what());
    }
  }
  if (!reader.AtEnd()) return fail("malformed: bytes after the last asset");
  return bundle;
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::filesystem::path& path, std::string* error) {
  std::string why;
  std::shared_ptr<AssetBundle> bundle;
  const std::filesystem::path key = KeyOf(path);
  AssetRegistry& registry = Registry();
  // An expired entry belongs to a bundle that was released without Unload, and it does not block
  // loading the file again.
  if (const auto it = registry.openBundles.find(key); it != registry.openBundles.end() && !it->second.expired()) {
    why = "another bundle from the same file is already loaded";
  } else if (std::ifstream in{path, std::ios::binary}; !in) {
    why = "cannot open the file";
  } else {
    std::ostringstream bytes;
    bytes << in.rdbuf();
    bundle = Decode(bytes.str(), path.filename().string(), &why);
  }
  // Every kind of failure meets here, so each is logged once and reported with the same text.
  if (!bundle) {
    spdlog::error("bundle {} cannot be loaded: {}", path.string(), why);
    if (error) *error = why;
    return nullptr;
  }
  // Set only after a successful load. A bundle without a key, such as one decoded from memory, has
  // no registry entry to give up.
  bundle->key_ = key;
  registry.openBundles[key] = bundle;
  return bundle;
}

// Nothing is opened here; a missing or damaged file shows up in the request once it has been
// advanced.
std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(const std::filesystem::path& path) {
  auto request = std::make_shared<AssetBundleCreateRequest>(path);
  Engine::Current().Track(request);
  return request;
}

std::vector<std::shared_ptr<AssetBundle>> AssetBundle::GetAllLoadedAssetBundles() {
  std::vector<std::shared_ptr<AssetBundle>> open;
  // Locking skips bundles that have already been released but still have an entry.
  for (const auto& [key, weak] : Registry().openBundles)
    if (auto bundle = weak.lock()) open.push_back(std::move(bundle));
  return open;
}

bool AssetBundle::Contains(std::string_view asset) const noexcept { return assets_.find(asset) != assets_.end(); }

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
  std::vector<std::string> names;
  for (const auto& [name, asset] : assets_) names.push_back(name);
  return names;
}

// The result shares ownership, so an asset stays valid after its bundle is gone. An unknown name
// gives null.
std::shared_ptr<Asset> AssetBundle::LoadAsset(std::string_view asset) const {
  const auto it = assets_.find(asset);
  return it == assets_.end() ? nullptr : it->second;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(std::string_view asset) const {
  // shared_from_this needs the bundle to be owned by a shared_ptr, which holds for those made by
  // Decode.
  auto request = std::make_shared<AssetBundleRequest>(shared_from_this(), std::string(asset));
  Engine::Current().Track(request);
  return request;
}

// Frees the file's registry entry so that the file can be loaded again; assets already handed out
// are untouched.
void AssetBundle::Unload(bool /*unloadAllLoadedObjects*/) {
  if (key_.empty()) return;
  // A bundle may outlive the engine, and then there is no registry left to update.
  if (Engine* engine = Engine::TryCurrent()) engine->Assets().openBundles.erase(key_);
  // Makes a second call do nothing. Otherwise it could erase the entry of a newer bundle loaded
  // from the same file.
  key_.clear();
}

// Does the entire load in one call and completes even on failure, leaving a null bundle and the
// error text.
void AssetBundleCreateRequest::Advance() {
  bundle_ = AssetBundle::LoadFromFile(path_, &error_);
  Complete();
}

// A name the bundle lacks also completes the request, with a null asset.
void AssetBundleRequest::Advance() {
  asset_ = bundle_->LoadAsset(name_);
  Complete();
}

}  // namespace engine
