#pragma once
// The headless engine: owns every game object, runs the frame (lifecycle hooks, fixed steps, step
// routines, scene loads, end-of-frame destruction) and keeps time, input, scenes and prefs.
//
// One Engine is current at a time (the one constructed last and not yet destroyed); the static
// facades (Time, GameObject::Find, Object::Destroy, SceneManager, Input, PlayerPrefs, Application,
// Screen) act on it. Main thread only.
//
// Frame order of Step(dt):
//   time advances -> fixed steps while the fixed clock lags (Start of new behaviours, FixedUpdate,
//   extensions' FixedStep, fixed-step routines) -> input phases -> pumps -> Start of new behaviours -> Update ->
//   routines ->
//   async operations (scene loads, bundle requests) -> LateUpdate -> OnGUI -> end-of-frame routines ->
//   destruction of everything Destroy was called on -> pending scene loads.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"

namespace engine {

class Object;
class GameObject;
class Component;
class Behaviour;
class Transform;
class InputState;
class PrefsStore;
class SceneSystem;
class AsyncOperation;
class AssetRegistry;
namespace detail {
class RoutineRunner;
struct GUIFrame;
}

// Per-engine state of a layer built on the engine (its physics scene, ...): one of each type per
// engine, made on first use (Engine::Extension) and destroyed with the engine after every object.
class EngineExtension {
 public:
  EngineExtension() = default;
  EngineExtension(const EngineExtension&) = delete;
  EngineExtension& operator=(const EngineExtension&) = delete;
  virtual ~EngineExtension() = default;
  // After the FixedUpdate phase of every fixed step, extensions in the order they were made.
  virtual void FixedStep() {}
};

struct EngineConfig {
  RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
  bool isEditor = false;
  DevicePaths paths;                // empty paths: no device files (prefs kept in memory)
  std::filesystem::path prefsFile;  // empty: paths.persistentDataPath / "prefs.json" when set
  int screenWidth = 1920;
  int screenHeight = 1080;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;
  int targetFrameRate = -1;
  NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
};

struct RunLimits {
  std::int64_t maxFrames = -1;  // -1: no limit
  double maxSeconds = -1.0;     // of unscaled frame time; -1: no limit
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  // Sends OnApplicationQuit, destroys every object (OnDisable/OnDestroy), saves prefs.
  ~Engine();

  [[nodiscard]] static Engine& Current() noexcept;
  [[nodiscard]] static Engine* TryCurrent() noexcept;

  // One frame of `deltaSeconds` unscaled time (>= 0). Deterministic: tests step by hand.
  void Step(float deltaSeconds);
  // Real-time loop: steps with the measured frame time, sleeping to Application::TargetFrameRate,
  // until a limit is reached or Application::Quit is called. Returns the frames run.
  std::int64_t Run(const RunLimits& limits);
  [[nodiscard]] bool QuitRequested() const noexcept { return quitRequested_; }
  void RequestQuit() noexcept { quitRequested_ = true; }

  // Device events: OnApplicationPause / OnApplicationFocus to every active, enabled behaviour.
  void SetApplicationPaused(bool paused);
  void SetApplicationFocus(bool focused);
  // Real time passing with no frames (the application in the background).
  void PassRealTime(double seconds) noexcept { time_.realtime += seconds; }

  [[nodiscard]] const EngineConfig& Config() const noexcept { return config_; }
  [[nodiscard]] TimeState& Clock() noexcept { return time_; }
  [[nodiscard]] InputState& GetInput() noexcept { return *input_; }
  [[nodiscard]] PrefsStore& Prefs() noexcept { return *prefs_; }
  [[nodiscard]] SceneSystem& Scenes() noexcept { return *scenes_; }
  [[nodiscard]] AssetRegistry& Assets() noexcept { return *assets_; }
  [[nodiscard]] detail::GUIFrame& GUIPass() noexcept { return *gui_; }
  [[nodiscard]] int& ScreenWidth() noexcept { return config_.screenWidth; }
  [[nodiscard]] int& ScreenHeight() noexcept { return config_.screenHeight; }
  [[nodiscard]] int& TargetFrameRate() noexcept { return targetFrameRate_; }
  [[nodiscard]] NetworkReachability& Reachability() noexcept { return reachability_; }
  [[nodiscard]] bool InFrame() const noexcept { return inFrame_; }
  // True while a lifecycle hook or routine runs.
  [[nodiscard]] bool InHook() const noexcept { return hookDepth_ > 0; }

  // Objects in creation order (destroyed slots skipped).
  [[nodiscard]] std::vector<GameObject*> AllGameObjects() const;
  // Async operations advance once per frame until done.
  void Track(std::shared_ptr<AsyncOperation> operation);

  // Calls `body` as one of b's hooks (a callback a layer delivers: an animation event, a trigger):
  // destruction asked for inside waits until the outermost hook returns, and an exception is
  // logged with the hook's and the object's name and swallowed.
  void RunHook(Behaviour& b, const char* hook, const std::function<void()>& body);
  template <class T>
  [[nodiscard]] T& Extension() {
    static_assert(std::is_base_of_v<EngineExtension, T>);
    for (auto& [type, extension] : extensions_)
      if (type == std::type_index(typeid(T))) return static_cast<T&>(*extension);
    extensions_.emplace_back(std::type_index(typeid(T)), std::make_unique<T>());
    return static_cast<T&>(*extensions_.back().second);
  }

  // Pumps deliver, on the main thread, work that a service finished outside the frame (a store
  // SDK's queued completions): each runs once per frame, after the input phase and before Update,
  // in the order added. One added during a frame first runs in the next frame; one removed is not
  // called again. An exception from a pump is logged with its name and the other pumps still run.
  using PumpId = std::uint64_t;  // 0 is none
  PumpId AddPump(std::string name, std::function<void()> pump);
  void RemovePump(PumpId id) noexcept;

 private:
  friend class Object;
  friend class GameObject;
  friend class Behaviour;
  friend class Transform;
  friend class SceneSystem;
  friend class detail::RoutineRunner;

  // Calls one hook; an exception is logged with the object's name and swallowed.
  template <class F>
  void Call(Behaviour& b, const char* hook, F&& f);
  void EnterHook() noexcept { ++hookDepth_; }
  void LeaveHook();
  // Holds back destruction requested inside a span that walks objects (as a hook does).
  struct HookScope {
    explicit HookScope(Engine& e) noexcept : engine(e) { engine.EnterHook(); }
    HookScope(const HookScope&) = delete;
    HookScope& operator=(const HookScope&) = delete;
    ~HookScope() { engine.LeaveHook(); }
    Engine& engine;
  };

  GameObject* Adopt(std::unique_ptr<GameObject> object);
  void Register(Behaviour& b);
  void Unregister(Behaviour& b);  // out of the frame's lists; its routines end
  void Awaken(Behaviour& b);
  void Enable(Behaviour& b);
  void Disable(Behaviour& b);
  void OnHierarchyActiveChanged(GameObject& root);
  void OnChildrenChanged(Transform& parent);
  void QueueDestroy(Object& object);
  void ProcessDestroyQueue();
  void DestroyNow(GameObject& object);
  void DestroyNow(Component& component);
  void EndLife(Behaviour& b);  // routines stopped, OnDisable, OnDestroy
  void Free(GameObject& object);
  void Broadcast(void (Behaviour::*hook)(bool), const char* name, bool value);
  void RunPendingStarts();
  void RunPumps();
  template <void (Behaviour::*Hook)(), std::uint8_t Bit>
  void RunPhase(const char* name);
  void Compact();

  EngineConfig config_;
  TimeState time_;
  int targetFrameRate_;
  NetworkReachability reachability_;
  bool quitRequested_ = false;
  bool inFrame_ = false;
  int hookDepth_ = 0;
  bool needsCompaction_ = false;
  Engine* previous_ = nullptr;

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Behaviour*> behaviours_;
  std::vector<Ref<Behaviour>> pendingStart_;
  std::vector<Ref<Object>> destroyQueue_;
  std::vector<std::shared_ptr<AsyncOperation>> operations_;
  struct Pump {
    PumpId id = 0;
    std::string name;
    std::function<void()> run;
    bool removed = false;  // dropped after the pumps of the frame ran: a pump may remove itself
  };
  std::deque<Pump> pumps_;  // stable while a pump adds another
  PumpId lastPumpId_ = 0;
  std::unique_ptr<detail::RoutineRunner> routines_;
  std::unique_ptr<InputState> input_;
  std::unique_ptr<PrefsStore> prefs_;
  std::unique_ptr<SceneSystem> scenes_;
  std::unique_ptr<detail::GUIFrame> gui_;
  std::unique_ptr<AssetRegistry> assets_;
  // Freed after the destructor's body has ended every object (whose hooks may still reach them).
  std::vector<std::pair<std::type_index, std::unique_ptr<EngineExtension>>> extensions_;
};

}  // namespace engine
