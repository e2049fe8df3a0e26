/*
 * Registers the manager classes with Lua, one function per manager, and BindManagerMembers runs
 * them all. Simple members are bound by pointer; lambdas adapt the rest, turning script functions
 * into native callbacks, choosing between overloads and copying containers into maps and lists
 * that a script can read. Calls from a script act on the live manager, while the container
 * properties give a fresh copy at each read. Two small types at the timer section let a Lua table
 * stand in for a native timer target.
 */
#include "framework/bindings/ManagerBinding.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/animation/AnimationManager.h"
#include "framework/assets/AssetBundleManager.h"
#include "framework/bindings/ScriptArgs.h"
#include "framework/input/InputManager.h"
#include "framework/lifecycle/FrameRateMeter.h"
#include "framework/lua/LuaManager.h"
#include "framework/panels/PanelManager.h"
#include "framework/resources/GameManager.h"
#include "framework/routines/InvokeManager.h"
#include "framework/routines/TimerManager.h"
#include "framework/scenes/LoadSceneManager.h"
#include "framework/storage/DataManager.h"
#include "framework/threading/ThreadManager.h"
#include "platform/engine/ComponentTypes.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/SpriteAtlas.h"
#include "platform/engine/rendering/Font.h"
#include "platform/engine/rendering/Material.h"
#include "platform/engine/rendering/Mesh.h"
#include "platform/engine/rendering/Shader.h"
#include "platform/engine/rendering/Texture.h"
#include "platform/logviewer/LogViewer.h"
#include "platform/lua/Class.h"
#include "platform/ui/RectTransform.h"

namespace Corvane {
namespace {

using ::lua::Class;
using ::lua::LuaFunction;
using ::lua::LuaState;
using ::lua::LuaValue;

// Started on the manager by the script-facing Close, so the script's call returns first and Close
// runs after the frame's work is over.
engine::Routine CloseAtEndOfFrame(LuaManager* manager) {
  co_await engine::WaitForEndOfFrame{};
  manager->Close();
}

void BindLuaManager(LuaState& state) {
  // Bound without members: scripts can hold and pass the state but call nothing on it through this
  // class.
  Class<LuaState>(state, "LuaState");
  // Close from a script waits for the end of the frame: the state is not pulled from under the
  // script that asked. `lua` is read-only: a script cannot swap the process's state.
  Class<LuaManager>(state, "LuaManager")
      .Method("InitStart", &LuaManager::InitStart)
      .Method("Close", [](LuaManager& m) { m.StartCoroutine(CloseAtEndOfFrame(&m)); })
      .StaticProperty("lua", [] { return LuaManager::lua; });
}

// The typed loads of one asset kind: a null (or destroyed) result reads as nil.
template <class T>
auto Sync(std::shared_ptr<T> (AssetBundleManager::*load)(const std::string&)) {
  // The lambda keeps the member pointer, so this one template serves the Load, LoadAsset and
  // LoadAssetDep families. LoadAtlas, for example, becomes a call to
  // LoadAsset<engine::SpriteAtlas> with the script's path.
  return [load](AssetBundleManager& m, const std::string& path) { return (m.*load)(path); };
}
// Makes the script-facing form of an asynchronous load for one asset kind. The flag is fixed when
// the class is bound, not by the script, and selects which of the manager's two load functions is
// used.
template <class T>
auto Async(bool dependencies) {
  return [dependencies](AssetBundleManager& m, const std::string& path, const LuaFunction& func) {
    // The closure holds its own copy of the function handle, because the load can finish after
    // this binding has returned and its argument reference is gone.
    AssetBundleManager::ScriptFunction call = [func](const std::shared_ptr<engine::Asset>& asset) {
      // Liveness is tested when the asset arrives, not when the load is requested. The cast gives
      // null if the asset is missing or of another kind, and the script function is still called
      // then, so a script has to expect nil.
      if (func.IsAlive()) (void)func.Call(std::dynamic_pointer_cast<T>(asset));
    };
    if (dependencies) {
      m.LoadAssetAsyncDep<T>(path, std::move(call));
    } else {
      // The empty last argument stands for an option that scripts are not offered.
      m.LoadAssetAsync<T>(path, std::move(call), {});
    }
  };
}

// Lua has no template arguments, so each pairing of a load family and an asset kind needs a name
// of its own. Dependency loading is offered for prefabs and materials in the synchronous form and
// for prefabs alone in the asynchronous one. LoadAtlas goes through LoadAsset although its name
// suggests the Load family.
void BindAssetBundleManager(LuaState& state) {
  using M = AssetBundleManager;
  Class<M>(state, "AssetBundleManager")
      .StaticProperty("Instance", &M::Instance)
      .Property("ClearCacheDuration", &M::ClearCacheDuration)
      .Property("CacheDataStayTime", &M::CacheDataStayTime)
      .Method("pushCache", &M::pushCache)
      .Method("RemoveCache", &M::RemoveCache)
      .Method("InitMode", &M::InitMode)
      .Method("LoadObj", Sync(&M::Load<engine::Prefab>))
      .Method("LoadTexture", Sync(&M::Load<engine::Texture>))
      .Method("LoadFont", Sync(&M::Load<engine::Font>))
      .Method("LoadShader", Sync(&M::Load<engine::Shader>))
      .Method("LoadMaterial", Sync(&M::Load<engine::Material>))
      .Method("LoadMesh", Sync(&M::Load<engine::Mesh>))
      .Method("LoadAssetObj", Sync(&M::LoadAsset<engine::Prefab>))
      .Method("LoadAssetTexture", Sync(&M::LoadAsset<engine::Texture>))
      .Method("LoadAssetFont", Sync(&M::LoadAsset<engine::Font>))
      .Method("LoadAssetShader", Sync(&M::LoadAsset<engine::Shader>))
      .Method("LoadAssetMaterial", Sync(&M::LoadAsset<engine::Material>))
      .Method("LoadAssetMesh", Sync(&M::LoadAsset<engine::Mesh>))
      .Method("LoadAtlas", Sync(&M::LoadAsset<engine::SpriteAtlas>))
      .Method("LoadAssetDepObj", Sync(&M::LoadAssetDep<engine::Prefab>))
      .Method("LoadAssetMaterialDepObj", Sync(&M::LoadAssetDep<engine::Material>))
      .Method("LoadAssetAsyncObj", Async<engine::Prefab>(false))
      .Method("LoadAssetAsyncTexture", Async<engine::Texture>(false))
      .Method("LoadAssetAsyncFont", Async<engine::Font>(false))
      .Method("LoadAssetAsyncShader", Async<engine::Shader>(false))
      .Method("LoadAssetAsyncMaterial", Async<engine::Material>(false))
      .Method("LoadAssetAsyncMesh", Async<engine::Mesh>(false))
      .Method("LoadAssetAsyncDepObj", Async<engine::Prefab>(true));
}

void BindGameManager(LuaState& state) {
  Class<logviewer::LogViewer>(state, "LogViewer")
      .Base<engine::Behaviour>()
      .Method("Show", &logviewer::LogViewer::Show)
      .Method("Hide", &logviewer::LogViewer::Hide)
      .Property("isShown", &logviewer::LogViewer::IsShown);
  // Registered under its dotted name, so LuaHelper::GetType needs "Corvane.GameManager" in full.
  // m_LogViewer is unwrapped with Get() and has no setter.
  Class<GameManager>(state, "Corvane.GameManager")
      .StaticProperty("instance", &GameManager::instance)
      .Property("init", &GameManager::init)
      .Property("m_FPS", &GameManager::m_FPS)
      .Property("m_LogViewer", [](const GameManager& g) { return g.m_LogViewer.Get(); })
      .Method("CallDoShow", &GameManager::CallDoShow)
      .Method("SendMessageView",
              [](GameManager& g, const std::string& message, double currSize, double totalSize, int state, double speed) {
                // Scripts pass the update state as a plain number. The cast does not check it
                // against the enumerators, so the caller must send one of UpdateState's values.
                // The int named state hides the LuaState parameter of the enclosing function.
                g.SendMessageView(message, currSize, totalSize, static_cast<UpdateState>(state), speed);
              })
      .Method("OnResourceInited", &GameManager::OnResourceInited)
      .Method("OnInitialize", &GameManager::OnInitialize);
}

void BindInput(LuaState& state) {
  // RemoveEvent takes its object by reference: nil is the argument error a null key raises.
  Class<InputManager>(state, "InputManager")
      .Method("AddEvent", &InputManager::AddEvent)
      .Method("RemoveEvent", &InputManager::RemoveEvent)
      .Method("ClearEvents", &InputManager::ClearEvents)
      .Method("Remove", &InputManager::Remove);
}

void BindInvokeManager(LuaState& state) {
  // Instance is a lambda that asks for the object at each access, so a script sees the current one
  // and not the one that existed at binding time.
  Class<InvokeManager>(state, "InvokeManager")
      .StaticProperty("Instance", [] { return InvokeManager::Instance(); })
      .Property("m_CallBackAction", &InvokeManager::m_CallBackAction)
      .Method("InvokeFunction", [](InvokeManager& m, float time, const LuaFunction& func, engine::GameObject* obj) {
        // Rejecting a nil or dead function here puts the error at the script line that made the
        // call, instead of letting it surface once the delay has run out.
        if (!func.IsAlive()) throw std::invalid_argument("a function to call is required");
        // The object travels beside the callback, whose wrapper is typed to take a GameObject
        // pointer.
        m.InvokeFunction(time, binding::Callback<engine::GameObject*>(func), obj);
      });
}

void BindLoadSceneManager(LuaState& state) {
  using M = LoadSceneManager;
  Class<M>(state, "LoadSceneManager")
      .Method("ChangeScene",
              [](M& m, const std::string& level, const LuaFunction& func) { m.ChangeScene(level, binding::Callback<>(func)); })
      // (name): the load operation; (name, func): the load held back until its display shows 100%;
      // (name, action, progress): completion and progress callbacks.
      .Method("LoadSceneAsync",
              [](M& m, const std::string& name, const LuaFunction& first,
                 const LuaFunction& progress) -> std::shared_ptr<engine::AsyncOperation> {
                // The progress argument is tested first because it alone marks the three-argument
                // form. LoadSceneAsync(name, nil, progress) therefore still takes this branch,
                // with a wrapper around the nil completion function.
                if (!progress.IsNull()) {
                  m.LoadSceneAsync(name, binding::Callback<>(first), binding::Callback<float>(progress));
                  // The callback forms return nil; a script gets the load operation only by
                  // passing the name alone.
                  return nullptr;
                }
                if (!first.IsNull()) {
                  // The explicit M::Action picks the overload that takes a single completion
                  // action.
                  m.LoadSceneAsync(name, M::Action(binding::Callback<>(first)));
                  return nullptr;
                }
                return m.LoadSceneAsync(name);
              })
      .Method("LoadSceneAsyncOnCall", [](M& m, const std::string& name, const LuaFunction& action) {
        // A nil action becomes an empty M::Action, not a wrapper around nil, so the manager can
        // see that none was given.
        m.LoadSceneAsyncOnCall(name, action.IsNull() ? M::Action{} : M::Action(binding::Callback<>(action)));
      });
}

void BindDataManager(LuaState& state) {
  using M = DataManager;
  // The save names end in Date and the matching read names in Data, as with SaveIntDate and
  // GetIntData. Scripts call them by these exact strings, so the spelling is part of the
  // interface.
  Class<M>(state, "DataManager")
      .StaticProperty("Instance", &M::Instance)
      .Method("SetID", &M::SetID)
      .Method("GetID", &M::GetID)
      .Method("SaveIntDate", &M::SaveIntDate)
      .Method("GetIntData", &M::GetIntData)
      .Method("SaveFloatDate", &M::SaveFloatDate)
      .Method("GetFloatData", &M::GetFloatData)
      .Method("SaveBoolDate", &M::SaveBoolDate)
      .Method("GetBoolData", &M::GetBoolData)
      .Method("SaveStrDate", &M::SaveStrDate)
      .Method("GetStrData", &M::GetStrData)
      .Method("CallDataManager", &M::CallDataManager);
}

// The job and notification records have no native maker a script could reach, so scripts build
// them: ThreadEvent.New(key, {url, file}); the callback gets the NotiData on the main thread.
void BindThreadManager(LuaState& state) {
  Class<ThreadEvent>(state, "ThreadEvent")
      .Static("New",
              [](std::string key, std::vector<std::string> params) { return ThreadEvent{std::move(key), std::move(params)}; })
      .Property("Key", &ThreadEvent::Key)
      .Property("evParams", &ThreadEvent::evParams);
  // Has no maker, unlike ThreadEvent: scripts receive this record in their callback and read it.
  Class<NotiData>(state, "NotiData").Property("evName", &NotiData::evName).Property("evParam", &NotiData::evParam);
  // Instance is read from the static at each access, so it may be set after this binding has run.
  Class<ThreadManager>(state, "ThreadManager")
      .StaticProperty("Instance", [] { return ThreadManager::Instance; })
      .Method("AddEvent",
              [](ThreadManager& m, const ThreadEvent& job, const LuaFunction& func) {
                m.AddEvent(job, binding::Callback<NotiData>(func));
              })
      .Method("Close", &ThreadManager::Close);
}

// A script table with a TimerUpdate function as the ticked target; the entry owns it.
class ScriptTimerTarget final : public ITimerBehaviour {
 public:
  // Taking over the table handle keeps the script's table reachable for as long as the timer entry
  // lives, even if the script drops its own reference.
  explicit ScriptTimerTarget(::lua::LuaTable table) : table_(std::move(table)) {}
  void TimerUpdate() override {
    // The function is looked up again at each tick, so a script may replace TimerUpdate while the
    // timer runs, and a table without one is passed over quietly. The table goes in as the first
    // argument, which is the self of a function declared with a colon.
    if (const std::optional<LuaFunction> update = table_.Get<LuaFunction>("TimerUpdate")) (void)update->Call(table_);
  }

 private:
  ::lua::LuaTable table_;
};

// A timer entry that carries its own target, so a script has one object to keep and the target
// cannot be destroyed before the entry.
struct ScriptTimerInfo : TimerInfo {
  // The base is constructed before the member script exists, so it starts with a null target and
  // the constructor's body sets the real one.
  ScriptTimerInfo(std::string name, ::lua::LuaTable table)
      : TimerInfo(std::move(name), nullptr), script(std::move(table)) {
    target = &script;
  }
  // target points into this very object. A copy would keep pointing at the script member of the
  // original and dangle once that is destroyed, so copying is ruled out; declaring these also
  // keeps the compiler from adding moves.
  ScriptTimerInfo(const ScriptTimerInfo&) = delete;
  ScriptTimerInfo& operator=(const ScriptTimerInfo&) = delete;
  ScriptTimerTarget script;
};

// The ticker is not added at start-up: scripts add it to an object by its type name.
void BindTimerManager(LuaState& state) {
  engine::ComponentTypes::Register<TimerManager>("Corvane.TimerManager");
  // The property is called delete for scripts, where the word is free, and delete_ in C++, where
  // it is a keyword.
  Class<TimerInfo>(state, "TimerInfo")
      .Static("New",
              [](std::string className, ::lua::LuaTable target) -> std::shared_ptr<TimerInfo> {
                // Returned as a pointer to the base, but the shared pointer remembers the type it
                // was made with, so the script target and its table are released along with the
                // entry.
                return std::make_shared<ScriptTimerInfo>(std::move(className), std::move(target));
              })
      .Property("tick", &TimerInfo::tick)
      .Property("stop", &TimerInfo::stop)
      .Property("delete", &TimerInfo::delete_)
      .Property("className", &TimerInfo::className);
  using M = TimerManager;
  // Interval is written through SetInterval and not straight into a field, so the manager takes
  // part in a change.
  Class<M>(state, "Corvane.TimerManager")
      .Base<Manager>()
      .Method("StartTimer", &M::StartTimer)
      .Method("StopTimer", &M::StopTimer)
      .Method("AddTimerEvent", &M::AddTimerEvent)
      .Method("RemoveTimerEvent", &M::RemoveTimerEvent)
      .Method("StopTimerEvent", &M::StopTimerEvent)
      .Method("ResumeTimerEvent", &M::ResumeTimerEvent)
      .Property("Interval", &M::Interval, &M::SetInterval);
}

// The three containers are copied on each read. A script that changes the returned table does not
// change the manager, and one that needs several entries should read the property once and keep
// the result.
void BindPanelTables(LuaState& state) {
  Class<PanelManager>(state, "PanelManager")
      .Property("m_LayerDic",
                [](const PanelManager& p) {
                  std::map<ViewLayer, engine::Transform*> layers;
                  // A layer whose parent is gone stays in the copy with a null pointer, because
                  // the value is not tested here.
                  for (const auto& [layer, parent] : p.m_LayerDic) layers.emplace(layer, parent.Get());
                  return layers;
                })
      .Property("m_AllUI",
                [](const PanelManager& p) {
                  std::vector<ui::RectTransform*> panels;
                  // Destroyed panels are left out, so the list closes up: of three panels with the
                  // second one gone, a script gets two entries, and their positions need not match
                  // those in m_AllUI.
                  for (const auto& panel : p.m_AllUI)
                    if (panel) panels.push_back(panel.Get());
                  return panels;
                })
      .Property("uiLayerDic", [](const PanelManager& p) {
        // Rebuilt as an ordered std::map from the manager's own container by copying its pairs.
        return std::map<std::string, bool>(p.uiLayerDic.begin(), p.uiLayerDic.end());
      });
}

void BindAnimationTable(LuaState& state) {
  using Handler = AnimationManager::AnimationHandler;
  Class<Handler>(state, "AnimationManager.AnimationHandler")
      .Property("currentAnim", &Handler::currentAnim)
      .Property("nextAnim", &Handler::nextAnim);
  // Keyed by the animated object's instance id.
  Class<AnimationManager>(state, "AnimationManager").Property("animationHandlers", [](const AnimationManager& m) {
    // The map is new at each read but holds the addresses of the manager's handlers, not copies. A
    // script sees their current values, and an entry is good only while the manager keeps that
    // handler.
    std::map<std::int64_t, const Handler*> table;
    for (const auto& [id, handler] : m.Handlers()) table.emplace(id, &handler);
    return table;
  });
}

}  // namespace

// Runs the steps above once on the given state. A new manager needs a Bind function of its own and
// a call in this list, or scripts will not see it.
void BindManagerMembers(LuaState& state) {
  BindLuaManager(state);
  BindAssetBundleManager(state);
  BindGameManager(state);
  BindInput(state);
  BindInvokeManager(state);
  BindLoadSceneManager(state);
  BindDataManager(state);
  BindThreadManager(state);
  BindTimerManager(state);
  BindPanelTables(state);
  BindAnimationTable(state);
}

}  // namespace Corvane
