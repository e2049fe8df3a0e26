#pragma once
// The sound manager: brings the audio controller into the process at creation (from the built-in
// template "Sound/AudioPrefab/AudioController", its copy named "AudioController") and loads the
// clips the scripts ask for, listing them in load order (a clip loaded twice is listed twice) so
// that they can be unloaded together. Playing and stopping goes through AudioController.
// Every load goes through the asset manager (AssetBundleManager::Instance) and its cache; with no
// asset manager, or a missing template or clip, the load is logged and a missing clip is listed
// and returned as null. The asset manager there at creation unloads the clips whenever its cache is
// removed. Main thread only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/assets/AssetCacheListener.h"
#include "framework/facade/Base.h"
#include "platform/engine/AudioClip.h"
#include "platform/lua/LuaRef.h"

namespace Corvane {

class AssetBundleManager;
class AudioController;

class SoundManager : public Manager, public AssetCacheListener {
 public:
  static constexpr std::string_view kControllerTemplate = "Sound/AudioPrefab/AudioController";
  static constexpr std::string_view kControllerName = "AudioController";

  // A clip of the built-in resources at `clipName`.
  std::shared_ptr<engine::AudioClip> LoadClip(const std::string& clipName);
  // The clip of the bundle file `clipName` (the asset named like the file).
  std::shared_ptr<engine::AudioClip> LoadClipAsset(const std::string& clipName);
  // The same over frames (at once when the cache has it): the clip is listed, then `luafunc` is
  // called with it. A null `luafunc` is skipped; a released one is logged and not called. Nothing
  // is listed when this manager is gone by then; a bundle that fails calls nothing.
  void LoadClipAssetAsync(const std::string& clipName, const ::lua::LuaFunction& luafunc);
  // Releases every listed clip's data, empties the list and removes all audio categories.
  void UnLoadClipAsset();
  void OnAssetCacheRemoved() override { UnLoadClipAsset(); }

  [[nodiscard]] const std::vector<std::shared_ptr<engine::AudioClip>>& Clips() const noexcept { return m_cliplst; }
  // The process's audio controller; null when its template could not be loaded.
  [[nodiscard]] static AudioController* Controller() noexcept;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<engine::AudioClip> Keep(std::shared_ptr<engine::AudioClip> clip, std::string_view clipName);

  std::vector<std::shared_ptr<engine::AudioClip>> m_cliplst;
  engine::Ref<AssetBundleManager> cacheOwner_;  // the asset manager that tells this one of its cache removals
};

}  // namespace Corvane
