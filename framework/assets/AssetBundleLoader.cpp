/*
 * Opens bundle files, takes the asset named after each file and pushes it into the owner's cache.
 * Main bundles and the manifest bundle sit in m_dic, dependencies in m_dicdep, and both tables
 * fill up until UnloadResources empties them. The synchronous path goes through Open, while
 * LoadAssetAsync works on the same tables across frames, so they may change whenever it is
 * suspended.
 */
#include "framework/assets/AssetBundleLoader.h"

#include <spdlog/spdlog.h>

#include "framework/assets/AssetBundleManager.h"
#include "framework/assets/PathUtils.h"

namespace Corvane {

using engine::Asset;
using engine::AssetBundle;

AssetBundleLoader::AssetBundleLoader(AssetBundleManager& owner, std::string root, std::string manifestPath)
    : m_owner(owner), m_AssetRootPath(std::move(root)), m_MainfastPath(std::move(manifestPath)) {}

void AssetBundleLoader::ReportFailedOpen(const std::string& key, const OpenBundle& entry) {
  spdlog::error("[AssetManager] cannot open bundle {}: {}", key, entry.error);
}

std::shared_ptr<AssetBundle> AssetBundleLoader::Open(Table& table, const std::string& key) {
  auto it = table.find(key);
  if (it == table.end()) {
    OpenBundle opened;
    opened.bundle = AssetBundle::LoadFromFile(key, &opened.error);
    it = table.emplace(key, std::move(opened)).first;
  } else if (it->second.bundle) {
    spdlog::error("镜像缓存中获取");
  }
  // Reached for new and stored entries alike, so an earlier failure is logged again on each call.
  if (!it->second.bundle) ReportFailedOpen(key, it->second);
  return it->second.bundle;
}

const AssetBundleLoader::OpenBundle& AssetBundleLoader::KeepOpened(Table& table, const std::string& key,
                                                                   const engine::AssetBundleCreateRequest& request) {
  OpenBundle& entry = table[key];
  // If two routines open the same file, the first stores its bundle and the second's request
  // fails; the entry then already has a bundle and is left as it is.
  if (!entry.bundle) entry = OpenBundle{request.Bundle(), request.Error()};
  return entry;
}

// Only a manifest that was found is remembered. After a failure each call looks again, though a
// failed open stays stored in m_dic.
std::shared_ptr<engine::AssetBundleManifest> AssetBundleLoader::Manifest() {
  if (m_BundleManifest) return m_BundleManifest;
  const auto bundle = Open(m_dic, m_MainfastPath);
  if (bundle) m_BundleManifest = bundle->LoadAsset<engine::AssetBundleManifest>(engine::AssetBundleManifest::kAssetName);
  if (!m_BundleManifest) spdlog::error("[AssetManager] no AssetBundleManifest in {}", m_MainfastPath);
  return m_BundleManifest;
}

// Turns the path into the bundle name below the root, which is how the manifest is asked. names is
// written only when true is returned.
bool AssetBundleLoader::Dependencies(const std::string& path, std::vector<std::string>& names) {
  const auto name = PathUtils::GetAssetBundleNameWithPath(path, m_AssetRootPath);
  if (!name) {
    spdlog::error("[AssetManager] {} is not below the bundle root {}", path, m_AssetRootPath);
    return false;
  }
  const auto manifest = Manifest();
  if (!manifest) return false;
  names = manifest->GetAllDependencies(*name);
  return true;
}

std::shared_ptr<Asset> AssetBundleLoader::LoadFromBundle(const std::string& path) {
  // The table is keyed by the normalized path, but the cache below by the path as passed, since
  // that is the key the manager looks up.
  const auto bundle = Open(m_dic, PathUtils::NormalizePath(path));
  if (!bundle) return nullptr;
  auto asset = bundle->LoadAsset(PathUtils::FileStem(path));
  // A bundle without the asset caches null, whereas a bundle that failed to open returned earlier
  // and caches nothing.
  m_owner.pushCache(path, asset);
  return asset;
}

std::shared_ptr<Asset> AssetBundleLoader::LoadAsset(const std::string& path) { return LoadFromBundle(path); }

std::shared_ptr<Asset> AssetBundleLoader::LoadAssetDep(const std::string& path) {
  std::vector<std::string> names;
  if (!Dependencies(path, names)) return nullptr;
  for (const std::string& name : names) {
    const std::string full = m_AssetRootPath + "/" + name;
    const auto bundle = Open(m_dicdep, full);
    // One failed dependency gives up the whole load; those before it stay open and cached.
    if (!bundle) return nullptr;
    m_owner.pushCache(full, bundle->LoadAsset(PathUtils::FileStem(name)));
  }
  return LoadFromBundle(path);
}

// The routine outlives the call that starts it, so its parameters are taken by value. self keeps
// this loader alive even if the manager replaces it while the routine waits.
engine::Routine AssetBundleLoader::LoadAssetAsync(std::shared_ptr<AssetBundleLoader> self, std::string path,
                                                  bool dependencies, bool trace, Callback done) {
  const std::string normalized = PathUtils::NormalizePath(path);
  if (dependencies) {
    if (trace) spdlog::error("DepPath:    {}", path);
    std::vector<std::string> names;
    if (!self->Dependencies(path, names)) co_return;
    for (const std::string& name : names) {
      const std::string full = self->m_AssetRootPath + "/" + name;
      if (trace) spdlog::error("DepPath:    {}", full);
      if (self->m_dicdep.count(full) != 0) continue;
      const auto request = AssetBundle::LoadFromFileAsync(full);
      co_await std::static_pointer_cast<engine::AsyncOperation>(request);
      // Only successful opens are stored here, so a failed dependency is tried again by the next
      // asynchronous load. Unlike LoadAssetDep, this load carries on without it.
      if (request->Bundle()) self->m_dicdep[full] = OpenBundle{request->Bundle(), {}};
      else spdlog::error("Has Error When Create Dependencies");
    }
  }
  // Points into m_dic, so it must not be used after a later co_await; the bundle is copied out
  // before the next one.
  const OpenBundle* entry = nullptr;
  if (const auto it = self->m_dic.find(normalized); it != self->m_dic.end()) {
    entry = &it->second;
  } else {
    const auto request = AssetBundle::LoadFromFileAsync(normalized);
    co_await std::static_pointer_cast<engine::AsyncOperation>(request);
    entry = &KeepOpened(self->m_dic, normalized, *request);
  }
  if (!entry->bundle) {
    ReportFailedOpen(normalized, *entry);
    co_return;
  }
  // Held here: the table may be cleared while the asset loads.
  const std::shared_ptr<AssetBundle> bundle = entry->bundle;
  const auto request = bundle->LoadAssetAsync(PathUtils::FileStem(path));
  co_await std::static_pointer_cast<engine::AsyncOperation>(request);
  // Cached before done runs, so a callback that asks for the same path gets a cache hit. done also
  // runs when the asset is null.
  self->m_owner.pushCache(path, request->GetAsset());
  if (done) done(request->GetAsset());
  co_await engine::NextFrame{};
}

void AssetBundleLoader::UnloadResources() {
  for (Table* table : {&m_dic, &m_dicdep}) {
    for (auto& [key, entry] : *table)
      if (entry.bundle) entry.bundle->Unload(false);
    // Failed opens are forgotten too, so the next load tries those files again.
    table->clear();
  }
  m_BundleManifest.reset();
}

}  // namespace Corvane
