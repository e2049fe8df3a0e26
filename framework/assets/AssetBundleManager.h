#pragma once
// The one way the client loads assets: built-in resources or asset bundles below
// AppConst::bundlePath(), synchronously or in step routines, through a path-keyed cache that
// answers later loads of the same key without touching the loaders. Cache keys: a bundle load's
// path exactly as passed, a dependency's full path, "Resources/" + a built-in resource's path.
// Entries (null ones too: a missing asset stays missing) live until RemoveCache. Main thread; only
// the cache insertion takes the cache's lock.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "framework/assets/AssetBundleLoader.h"
#include "framework/assets/AssetCacheListener.h"
#include "framework/facade/Base.h"
#include "platform/engine/Asset.h"

namespace Corvane {

struct CacheDataInfo {
  std::string CacheName;
  std::shared_ptr<engine::Asset> CacheObj;  // null when the load found nothing
  float StartTick = 0.0f;                   // real seconds since start of the last use
};

class AssetBundleManager : public Manager {
 public:
  template <class T>
  using Callback = std::function<void(const std::shared_ptr<T>&)>;
  // A script function handle; empty reads as released.
  using ScriptFunction = std::function<void(const std::shared_ptr<engine::Asset>&)>;

  static inline AssetBundleManager* Instance = nullptr;

  float ClearCacheDuration = 0.0f;
  float CacheDataStayTime = 0.0f;

  void Awake() override;
  void OnDestroy() override;

  // Stores the timing settings and makes fresh loaders over the current bundle paths.
  void InitMode(float duration, float cacheStayTime);

  template <class T>
  [[nodiscard]] std::shared_ptr<T> Load(const std::string& path) {
    return std::dynamic_pointer_cast<T>(LoadResource(path));
  }
  template <class T>
  [[nodiscard]] std::shared_ptr<T> LoadAsset(const std::string& path) {
    return std::dynamic_pointer_cast<T>(LoadBundle(path, false));
  }
  template <class T>
  [[nodiscard]] std::shared_ptr<T> LoadAssetDep(const std::string& path) {
    return std::dynamic_pointer_cast<T>(LoadBundle(path, true));
  }
  // On a cache hit the callback runs before this returns.
  template <class T>
  void LoadAssetAsync(const std::string& path, Callback<T> callback) {
    StartAsync(path, false, Cast(std::move(callback)), {});
  }
  template <class T>
  void LoadAssetAsyncDep(const std::string& path, Callback<T> callback) {
    StartAsync(path, true, Cast(std::move(callback)), {});
  }
  template <class T>
  void LoadAssetAsync(const std::string& path, ScriptFunction function, Callback<T> callback) {
    StartAsync(path, false, Cast(std::move(callback)), std::move(function));
  }
  template <class T>
  void LoadAssetAsyncDep(const std::string& path, ScriptFunction function) {
    StartAsync(path, true, {}, std::move(function));
  }

  // Keeps the object already cached under `path` (only refreshing its last use), else adds it.
  void pushCache(const std::string& path, std::shared_ptr<engine::Asset> obj);
  // Drops every cache entry, tells the cache listeners (the sound manager unloads its clips) and
  // closes every bundle (loaded objects stay valid for their holders).
  void RemoveCache();
  // Listeners are told in the order they were added; adding one twice tells it twice.
  void AddCacheListener(AssetCacheListener& listener) { cacheListeners.push_back(&listener); }
  void RemoveCacheListener(const AssetCacheListener& listener) { std::erase(cacheListeners, &listener); }

  [[nodiscard]] const CacheDataInfo* FindCache(const std::string& key) const;
  [[nodiscard]] std::size_t CacheCount() const noexcept { return cacheDataDic.size(); }

 private:
  using AnyCallback = AssetBundleLoader::Callback;
  template <class T>
  static AnyCallback Cast(Callback<T> callback) {
    if (!callback) return {};
    return [callback = std::move(callback)](const std::shared_ptr<engine::Asset>& asset) {
      callback(std::dynamic_pointer_cast<T>(asset));
    };
  }
  // The cached entry under `key` with its last use refreshed, or null.
  CacheDataInfo* Hit(const std::string& key);
  std::shared_ptr<engine::Asset> LoadResource(const std::string& path);
  std::shared_ptr<engine::Asset> LoadBundle(const std::string& path, bool dependencies);
  void StartAsync(const std::string& path, bool dependencies, AnyCallback callback, ScriptFunction function);

  std::shared_ptr<AssetBundleLoader> abLoader;
  std::map<std::string, CacheDataInfo> cacheDataDic;
  std::vector<AssetCacheListener*> cacheListeners;
  std::mutex m_cacheLock;
};

}  // namespace Corvane
