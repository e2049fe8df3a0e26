/*
 * Answers asset loads from a cache keyed by path and passes misses to the built-in resources or to
 * the bundle loader. The loader puts its results back through pushCache, so LoadBundle and
 * StartAsync never insert anything themselves. Awake has to run before the first bundle load,
 * because abLoader is null until InitMode creates it.
 */
#include "framework/assets/AssetBundleManager.h"

#include <spdlog/spdlog.h>

#include "framework/assets/PathUtils.h"
#include "framework/config/AppConst.h"
#include "framework/util/Util.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"

namespace Corvane {

namespace {
float Now() { return static_cast<float>(engine::Time::RealtimeSinceStartup()); }
// Keeps the two sources apart: built-in "ui/icon" is cached as "Resources/ui/icon", a bundle load
// of the same path as "ui/icon".
constexpr std::string_view kResourcesKey = "Resources/";
}  // namespace

void AssetBundleManager::Awake() {
  Instance = this;
  InitMode(120.0f, 100.0f);
}

void AssetBundleManager::OnDestroy() {
  // A newer manager may have taken over Instance, which must then survive the end of this one.
  if (Instance == this) Instance = nullptr;
}

void AssetBundleManager::InitMode(float duration, float cacheStayTime) {
  ClearCacheDuration = duration;
  CacheDataStayTime = cacheStayTime;
  // Bundles the old loader opened are closed, so the new one can open them again.
  if (abLoader) abLoader->UnloadResources();
  // Routines already running hold the old loader themselves. Cached assets are kept.
  abLoader = std::make_shared<AssetBundleLoader>(*this, AppConst::bundlePath(), AppConst::manifestPath());
}

// Non-null means that an entry exists; its CacheObj may still be null.
CacheDataInfo* AssetBundleManager::Hit(const std::string& key) {
  const auto it = cacheDataDic.find(key);
  if (it == cacheDataDic.end()) return nullptr;
  it->second.StartTick = Now();
  return &it->second;
}

const CacheDataInfo* AssetBundleManager::FindCache(const std::string& key) const {
  const auto it = cacheDataDic.find(key);
  return it == cacheDataDic.end() ? nullptr : &it->second;
}

void AssetBundleManager::pushCache(const std::string& path, std::shared_ptr<engine::Asset> obj) {
  spdlog::info("[AssetManager]加入缓存:{}", path);
  std::lock_guard lock(m_cacheLock);
  if (const auto it = cacheDataDic.find(path); it != cacheDataDic.end()) {
    it->second.StartTick = Now();
    return;
  }
  cacheDataDic.emplace(path, CacheDataInfo{path, std::move(obj), Now()});
}

std::shared_ptr<engine::Asset> AssetBundleManager::LoadResource(const std::string& path) {
  // Built from the path as passed, while the load below uses the normalized one, so two spellings
  // of a path get separate entries.
  const std::string key = std::string(kResourcesKey) + path;
  if (const CacheDataInfo* hit = Hit(key)) {
    spdlog::error("缓存加载");
    return hit->CacheObj;
  }
  auto asset = engine::Resources::Load(PathUtils::NormalizePath(path));
  pushCache(key, asset);
  return asset;
}

std::shared_ptr<engine::Asset> AssetBundleManager::LoadBundle(const std::string& path, bool dependencies) {
  // A hit does not look at dependencies, so an asset cached by a plain load also answers a
  // dependency load.
  if (const CacheDataInfo* hit = Hit(path)) {
    spdlog::error("缓存加载");
    return hit->CacheObj;
  }
  return dependencies ? abLoader->LoadAssetDep(path) : abLoader->LoadAsset(path);
}

void AssetBundleManager::StartAsync(const std::string& path, bool dependencies, AnyCallback callback,
                                    ScriptFunction function) {
  // Read now, because function is moved into done before the flag is used again.
  const bool scripted = static_cast<bool>(function);
  if (const CacheDataInfo* hit = Hit(path)) {
    if (!scripted) spdlog::error("缓存加载");
    // Copied out of the entry, since a callback may call RemoveCache and destroy it.
    const auto object = hit->CacheObj;
    if (callback) callback(object);
    if (function) function(object);
    return;
  }
  AnyCallback done = [callback = std::move(callback), function = std::move(function)](
                         const std::shared_ptr<engine::Asset>& asset) {
    if (callback) callback(asset);
    if (function) function(asset);
  };
  StartCoroutine(AssetBundleLoader::LoadAssetAsync(abLoader, path, dependencies, dependencies && scripted,
                                                   std::move(done)));
}

void AssetBundleManager::RemoveCache() {
  for (const auto& [name, entry] : cacheDataDic) spdlog::info("Anysc Loading清理:{}", name);
  cacheDataDic.clear();
  // A listener must not add or remove listeners during this call, as that would invalidate the
  // loop over the vector.
  for (AssetCacheListener* listener : cacheListeners) listener->OnAssetCacheRemoved();
  abLoader->UnloadResources();
  // Comes last, when the cache and the loader have already let go of their references.
  Util::ClearMemory();
}

}  // namespace Corvane
