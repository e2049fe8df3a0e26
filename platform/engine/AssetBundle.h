#pragma once
// Asset bundles: files of our own format holding named assets, opened by path. A bundle file is
//   "CVAB" | u32 version (1) | u64 payload size | u32 CRC-32 of the payload | payload
//   payload: u32 asset count, then per asset: u16 name length, name, u8 type length, type,
//            u32 data length, data            (all integers little-endian)
// Types: "text" (TextAsset), "prefab" (Prefab, JSON), "audioclip" (AudioClip, JSON),
// "spriteatlas" (SpriteAtlas, JSON), "manifest" (AssetBundleManifest, JSON), and the kinds that
// layers built on the engine register (AssetTypes).
// A file that is missing, truncated, corrupted (CRC), malformed or of an unknown type opens
// nothing: the load answers null and logs why. One file can be open once at a time (per engine):
// opening it again before Unload fails, as engines refuse duplicate bundles. Main thread only.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/AsyncOperation.h"

namespace engine {

// The dependency table of a set of bundles, by their names relative to the bundle root
// (extension included). Stored as the asset "AssetBundleManifest" of the manifest bundle.
class AssetBundleManifest final : public Asset {
 public:
  static constexpr std::string_view kAssetName = "AssetBundleManifest";
  explicit AssetBundleManifest(std::map<std::string, std::vector<std::string>> dependencies)
      : Asset(std::string(kAssetName)), dependencies_(std::move(dependencies)) {}

  [[nodiscard]] std::vector<std::string> GetAllAssetBundles() const;
  [[nodiscard]] std::vector<std::string> GetDirectDependencies(std::string_view bundle) const;
  // Every bundle `bundle` needs, directly or not, each once, dependencies before dependents; the
  // bundle itself is never listed (cycles are cut).
  [[nodiscard]] std::vector<std::string> GetAllDependencies(std::string_view bundle) const;
  [[nodiscard]] const std::map<std::string, std::vector<std::string>>& Table() const noexcept { return dependencies_; }

 private:
  std::map<std::string, std::vector<std::string>> dependencies_;
};

class AssetBundle;

class AssetBundleCreateRequest final : public AsyncOperation {
 public:
  explicit AssetBundleCreateRequest(std::filesystem::path path) : path_(std::move(path)) {}
  // Null until done, and when the open failed.
  [[nodiscard]] const std::shared_ptr<AssetBundle>& Bundle() const noexcept { return bundle_; }
  // Why the open failed; empty until done and after a successful open.
  [[nodiscard]] const std::string& Error() const noexcept { return error_; }

 protected:
  void Advance() override;

 private:
  std::filesystem::path path_;
  std::shared_ptr<AssetBundle> bundle_;
  std::string error_;
};

class AssetBundleRequest final : public AsyncOperation {
 public:
  AssetBundleRequest(std::shared_ptr<const AssetBundle> bundle, std::string name)
      : bundle_(std::move(bundle)), name_(std::move(name)) {}
  // Null until done, and when the bundle has no such asset.
  [[nodiscard]] const std::shared_ptr<Asset>& GetAsset() const noexcept { return asset_; }

 protected:
  void Advance() override;

 private:
  std::shared_ptr<const AssetBundle> bundle_;
  std::string name_;
  std::shared_ptr<Asset> asset_;
};

class AssetBundle : public std::enable_shared_from_this<AssetBundle> {
 public:
  // Opens and checks the whole file; null (logged, and `error` set when given) on any fault.
  [[nodiscard]] static std::shared_ptr<AssetBundle> LoadFromFile(const std::filesystem::path& path,
                                                                 std::string* error = nullptr);
  // Opens in the next frame.
  [[nodiscard]] static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(const std::filesystem::path& path);
  // Decodes bundle bytes without registering them anywhere; null and `error` on any fault.
  [[nodiscard]] static std::shared_ptr<AssetBundle> Decode(std::string_view bytes, std::string name,
                                                           std::string* error);
  [[nodiscard]] static std::vector<std::shared_ptr<AssetBundle>> GetAllLoadedAssetBundles();

  AssetBundle(const AssetBundle&) = delete;
  AssetBundle& operator=(const AssetBundle&) = delete;

  // The file name the bundle was opened from.
  [[nodiscard]] const std::string& GetName() const noexcept { return name_; }
  [[nodiscard]] bool Contains(std::string_view asset) const noexcept;
  [[nodiscard]] std::vector<std::string> GetAllAssetNames() const;
  // Null when the bundle has no asset of that name (or of that kind).
  [[nodiscard]] std::shared_ptr<Asset> LoadAsset(std::string_view asset) const;
  template <class T>
  [[nodiscard]] std::shared_ptr<T> LoadAsset(std::string_view asset) const {
    return std::dynamic_pointer_cast<T>(LoadAsset(asset));
  }
  // Answers in the next frame.
  [[nodiscard]] std::shared_ptr<AssetBundleRequest> LoadAssetAsync(std::string_view asset) const;
  // Closes the bundle so its file may be opened again; assets already handed out stay valid
  // (the flag is kept for callers that pass it; nothing is destroyed either way).
  void Unload(bool unloadAllLoadedObjects);

 private:
  explicit AssetBundle(std::string name) : name_(std::move(name)) {}
  std::string name_;
  std::filesystem::path key_;  // registry key while open
  std::map<std::string, std::shared_ptr<Asset>, std::less<>> assets_;
};

}  // namespace engine
