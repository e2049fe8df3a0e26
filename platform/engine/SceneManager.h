#pragma once
// Scenes of the current engine. A scene is registered by name with a builder that creates its
// objects (objects created while it runs land in that scene); loading runs the builder.
//
// Single loads destroy every object of every loaded scene except the persistent ones
// (Object::DontDestroyOnLoad), then build the new scene and make it active; Additive loads build
// beside the loaded scenes. A synchronous load called during a frame happens at the end of that
// frame (at once outside a frame); an async load advances once per frame and activates when its
// progress reaches 0.9 and activation is allowed. Scene-loaded listeners run after the build.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Scene.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

using SceneBuilder = std::function<void(Scene)>;
using SceneLoadedListener = std::function<void(Scene, LoadSceneMode)>;
using SceneUnloadedListener = std::function<void(Scene)>;

class SceneManager {
 public:
  // Replaces an earlier registration of the name. An async load takes `loadFrames` frames (>= 1)
  // to reach 0.9.
  static void RegisterScene(std::string name, SceneBuilder builder, int loadFrames = 1);
  [[nodiscard]] static bool IsRegistered(std::string_view name);
  // False (logged) for a scene that is not registered.
  static bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  // Null (logged) for a scene that is not registered.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  // Destroys the scene's objects at the next frame; null (logged) when it is not loaded or is the
  // only loaded scene.
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);

  [[nodiscard]] static Scene GetActiveScene() noexcept;
  static bool SetActiveScene(Scene scene) noexcept;
  [[nodiscard]] static Scene GetSceneByName(std::string_view name) noexcept;
  // Loaded scenes in load order (the persistent-objects scene is not counted).
  [[nodiscard]] static int SceneCount() noexcept;
  [[nodiscard]] static Scene GetSceneAt(int index) noexcept;

  // Listener ids are never 0; removing from inside a listener is allowed.
  static std::uint64_t AddSceneLoaded(SceneLoadedListener listener);
  static void RemoveSceneLoaded(std::uint64_t id) noexcept;
  static std::uint64_t AddSceneUnloaded(SceneUnloadedListener listener);
  static void RemoveSceneUnloaded(std::uint64_t id) noexcept;
};

// Per-engine state behind SceneManager.
class SceneSystem {
 public:
  static constexpr std::string_view kPersistentSceneName = "DontDestroyOnLoad";

  SceneSystem();

  struct Record {
    int handle = 0;
    std::string name;
    bool loaded = false;
  };
  struct Registration {
    SceneBuilder builder;
    int loadFrames = 1;
  };

  [[nodiscard]] const Record* Find(int handle) const noexcept;
  [[nodiscard]] const Record* FindByName(std::string_view name) const noexcept;
  // Scene for a new root object: the one being built, else the active one.
  [[nodiscard]] int SceneForNewRoot() const noexcept { return building_ ? building_ : active_; }
  [[nodiscard]] int PersistentHandle();
  // Builds `name` now (the caller has checked it is registered).
  void Activate(const std::string& name, LoadSceneMode mode);
  void Unload(int handle);
  // Sync loads requested during a frame.
  void RunPendingLoads();

 private:
  friend class SceneManager;
  std::map<std::string, Registration, std::less<>> registry_;
  std::vector<Record> scenes_;  // load order; the persistent scene included
  std::vector<std::pair<std::string, LoadSceneMode>> pending_;
  std::vector<std::pair<std::uint64_t, SceneLoadedListener>> loaded_;
  std::vector<std::pair<std::uint64_t, SceneUnloadedListener>> unloaded_;
  std::uint64_t nextListener_ = 1;
  int nextHandle_ = 1;
  int active_ = 0;
  int building_ = 0;
  int persistent_ = 0;
};

}  // namespace engine
