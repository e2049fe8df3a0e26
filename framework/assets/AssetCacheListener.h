#pragma once
// Told by the asset manager when RemoveCache has dropped every cache entry, before it closes the
// bundles: the holder of assets loaded through the cache releases them (the sound manager unloads
// its clips). A listener adds itself to the asset manager and removes itself before it goes away;
// it must not add or remove listeners from the call. Main thread only.
namespace Corvane {

class AssetCacheListener {
 public:
  virtual void OnAssetCacheRemoved() = 0;

 protected:
  ~AssetCacheListener() = default;
};

}  // namespace Corvane
