#pragma once
// Opens asset bundles below a root folder and loads the asset named like each bundle file (without
// extension), opening the bundles a bundle depends on as the manifest bundle lists them. Every
// loaded asset goes into the owner's cache. Bundles stay open until UnloadResources. Main thread.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/engine/Asset.h"
#include "platform/engine/AssetBundle.h"
#include "platform/engine/Coroutine.h"

namespace Corvane {

class AssetBundleManager;

class AssetBundleLoader : public std::enable_shared_from_this<AssetBundleLoader> {
 public:
  using Callback = std::function<void(const std::shared_ptr<engine::Asset>&)>;

  AssetBundleLoader(AssetBundleManager& owner, std::string root, std::string manifestPath);

  // Null (logged) when the bundle cannot be opened or lacks the asset.
  [[nodiscard]] std::shared_ptr<engine::Asset> LoadAsset(const std::string& path);
  // Opens every dependency first and caches its same-named asset under its full path.
  [[nodiscard]] std::shared_ptr<engine::Asset> LoadAssetDep(const std::string& path);
  // A step routine that opens and loads over frames, caches the asset, then calls `done`.
  // With `dependencies` the dependency bundles are opened (asynchronously) first; nothing is
  // loaded or cached for them. `traceTag` logs each path walked. A fault ends the routine
  // without calling `done`.
  [[nodiscard]] static engine::Routine LoadAssetAsync(std::shared_ptr<AssetBundleLoader> self, std::string path,
                                                      bool dependencies, bool trace, Callback done);
  // Closes every bundle (assets already loaded stay valid) and forgets the manifest.
  void UnloadResources();

  [[nodiscard]] const std::string& Root() const noexcept { return m_AssetRootPath; }

 private:
  // A bundle opened from a path, or why it could not be opened.
  struct OpenBundle {
    std::shared_ptr<engine::AssetBundle> bundle;
    std::string error;
  };
  using Table = std::map<std::string, OpenBundle>;
  // The bundle open under `key` in `table`, or opened from `key` and kept there. A failed open is
  // kept with its reason, so later loads fail with the same logged error until the next unload.
  std::shared_ptr<engine::AssetBundle> Open(Table& table, const std::string& key);
  // Keeps what an asynchronous open gave; an open that finished meanwhile (the file can be open only
  // once, so the later open of the two fails) is kept instead of the failure.
  static const OpenBundle& KeepOpened(Table& table, const std::string& key, const engine::AssetBundleCreateRequest& request);
  static void ReportFailedOpen(const std::string& key, const OpenBundle& entry);
  std::shared_ptr<engine::AssetBundleManifest> Manifest();
  bool Dependencies(const std::string& path, std::vector<std::string>& names);
  std::shared_ptr<engine::Asset> LoadFromBundle(const std::string& path);

  AssetBundleManager& m_owner;
  std::string m_AssetRootPath;
  std::string m_MainfastPath;
  Table m_dic;
  Table m_dicdep;
  std::shared_ptr<engine::AssetBundleManifest> m_BundleManifest;
};

}  // namespace Corvane
