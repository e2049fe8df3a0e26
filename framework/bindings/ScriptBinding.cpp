/*
 * Builds the whole script-side class library on a Lua state by calling each area's binding
 * function in turn. BindFrameworkScriptClasses is the way in; the helpers here bind the engine's
 * object classes and the core of the framework, and the other areas live in binding files of their
 * own. The classes form one tree that starts at Object and runs through Component and Behaviour to
 * Base and Manager, so a class can be bound only after its base. Object also carries the check by
 * which scripts notice that an engine object is gone. The names given as strings are what scripts
 * use, so changing one breaks the scripts that refer to it.
 */
#include "framework/bindings/ScriptBinding.h"

#include <optional>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "framework/animation/AnimationManager.h"
#include "framework/animation/SkeletonAnimManager.h"
#include "framework/assets/AssetBundleManager.h"
#include "framework/bindings/AnimationBinding.h"
#include "framework/bindings/BehaviourBinding.h"
#include "framework/bindings/CameraRigBinding.h"
#include "framework/bindings/ClassLibraryBinding.h"
#include "framework/bindings/EngineBinding.h"
#include "framework/bindings/FixedPhysicsBinding.h"
#include "framework/bindings/GestureBinding.h"
#include "framework/bindings/HelperBinding.h"
#include "framework/bindings/LuaHelper.h"
#include "framework/bindings/ManagerBinding.h"
#include "framework/bindings/MediaBinding.h"
#include "framework/bindings/NetworkBinding.h"
#include "framework/bindings/PhysicsBinding.h"
#include "framework/bindings/RenderingBinding.h"
#include "framework/bindings/SystemBinding.h"
#include "framework/bindings/TableBinding.h"
#include "framework/bindings/UiToolkitBinding.h"
#include "framework/bindings/UtilBinding.h"
#include "framework/character/UCharacterManager.h"
#include "framework/config/AppConst.h"
#include "framework/input/InputManager.h"
#include "framework/lua/LuaManager.h"
#include "framework/network/NetWorkHttpManager.h"
#include "framework/panels/PanelManager.h"
#include "framework/platformsdk/RealNameAuthentication.h"
#include "framework/resources/GameManager.h"
#include "framework/routines/InvokeManager.h"
#include "framework/scenes/LoadSceneManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/storage/DataManager.h"
#include "framework/threading/ThreadManager.h"
#include "framework/ui/UIFrameWork.h"
#include "framework/util/Util.h"
#include "platform/engine/ComponentTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteAtlas.h"
#include "platform/engine/Transform.h"
#include "platform/lua/Class.h"

namespace Corvane {
namespace {

using ::lua::Class;
using ::lua::LuaState;

// Makes the token that a script's handle keeps beside its pointer: a Ref on the heap, which can be
// asked later whether the object still exists. It is returned as a pointer to void so the binding
// layer needn't know the type; shared_ptr remembers how to delete the real one.
std::shared_ptr<const void> ObjectGuard(engine::Object* object) {
  return std::make_shared<const engine::Ref<engine::Object>>(object);
}
// The cast must name exactly the type that ObjectGuard stored. The compiler can't check this
// through a void pointer, so change the two functions together.
bool ObjectAlive(const void* guard) { return static_cast<const engine::Ref<engine::Object>*>(guard)->Get() != nullptr; }

// Binds the engine's object tree from the root down: Object, then GameObject and Component, then
// Transform and Behaviour under Component. Nearly all later steps derive from one of these.
void BindEngine(LuaState& state) {
  // The guard sits on the root class, with ObjectGuard making the token and ObjectAlive testing
  // it. Destroy and DontDestroyOnLoad are wrapped to give scripts a form with exactly one
  // argument.
  Class<engine::Object>(state, "Object")
      .Guard<&ObjectGuard, &ObjectAlive>()
      .Property("name", &engine::Object::GetName, [](engine::Object& o, std::string name) { o.SetName(std::move(name)); })
      .Method("GetInstanceID", &engine::Object::GetInstanceId)
      .Static("Destroy", [](engine::Object* o) { engine::Object::Destroy(o); })
      .Static("DontDestroyOnLoad", [](engine::Object* o) { engine::Object::DontDestroyOnLoad(o); });
  // Components by their registered type name; they reach scripts as their own bound class.
  Class<engine::GameObject>(state, "GameObject")
      .Base<engine::Object>()
      .Static("Find", [](std::string_view name) { return engine::GameObject::Find(name); })
      .Method("GetComponent", [](const engine::GameObject& go, std::string_view type) { return go.GetComponent(type); })
      .Method("AddComponent",
              [](engine::GameObject& go, std::string_view type) {
                // Two cases end in the same script error: a name that was never registered, and a
                // registered type that has no add function and so can't be created this way. Types
                // become available through their own registration, as the colliders and the rigid
                // body do in BindPhysicsKinds, so a script can add them only after that step has
                // run.
                const engine::ComponentTypes::Entry* entry = engine::ComponentTypes::Find(type);
                if (entry == nullptr || !entry->add) throw std::invalid_argument(fmt::format("no component type {}", type));
                return entry->add(go);
              })
      .Static("New", [](std::string name) { return engine::GameObject::Create(std::move(name)); })
      .Method("SetActive", &engine::GameObject::SetActive)
      .Method("CompareTag", &engine::GameObject::CompareTag)
      .Property("activeSelf", &engine::GameObject::ActiveSelf)
      .Property("activeInHierarchy", &engine::GameObject::ActiveInHierarchy)
      .Property("transform", &engine::GameObject::GetTransform)
      .Property("tag", &engine::GameObject::GetTag, &engine::GameObject::SetTag)
      .Property("layer", &engine::GameObject::GetLayer, &engine::GameObject::SetLayer);
  // GetComponent on a component searches the game object it sits on, so it gives the same answer
  // as asking that object directly. It relies on the component being attached to one.
  Class<engine::Component>(state, "Component")
      .Base<engine::Object>()
      .Property("gameObject", &engine::Component::GetGameObject)
      .Property("transform", &engine::Component::GetTransform)
      .Method("GetComponent",
              [](const engine::Component& c, std::string_view type) { return c.GetGameObject()->GetComponent(type); });
  using engine::Transform;
  // A parent can be set in two ways. Assigning the parent property calls SetParent with the parent
  // alone and leaves the rest to the engine's default, while the SetParent method takes an
  // optional second argument that counts as true when left out; a script has to pass false to get
  // the other behaviour. childCount is read-only and follows from the parent links.
  Class<Transform>(state, "Transform")
      .Base<engine::Component>()
      .Property("position", &Transform::Position, &Transform::SetPosition)
      .Property("localPosition", &Transform::LocalPosition, &Transform::SetLocalPosition)
      .Property("rotation", &Transform::Rotation, &Transform::SetRotation)
      .Property("localRotation", &Transform::LocalRotation, &Transform::SetLocalRotation)
      .Property("eulerAngles", &Transform::EulerAngles, &Transform::SetEulerAngles)
      .Property("localEulerAngles", &Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles)
      .Property("localScale", &Transform::LocalScale, &Transform::SetLocalScale)
      .Property("parent", &Transform::Parent, [](Transform& t, Transform* parent) { t.SetParent(parent); })
      .Property("childCount", &Transform::ChildCount)
      .Method("SetParent", [](Transform& t, Transform* parent,
                              std::optional<bool> worldPositionStays) { t.SetParent(parent, worldPositionStays.value_or(true)); })
      .Method("GetChild", &Transform::GetChild)
      .Method("Find", &Transform::Find)
      .Method("SetAsFirstSibling", &Transform::SetAsFirstSibling)
      .Method("SetAsLastSibling", &Transform::SetAsLastSibling);
  // This is where enabled enters the tree. Classes that derive straight from Component don't
  // inherit it: Rigidbody goes without, and Renderer binds one of its own.
  Class<engine::Behaviour>(state, "Behaviour")
      .Base<engine::Component>()
      .Property("enabled", &engine::Behaviour::IsEnabled, &engine::Behaviour::SetEnabled);
}

// Registers a manager by name and base only, for those that get no members of their own in this
// file. The word template before Base is required, because Class<T> depends on T and the compiler
// would otherwise read the following bracket as a less-than sign.
template <class T>
void BindManager(LuaState& state, const char* name) {
  Class<T>(state, name).template Base<Manager>();
}

// Binds the framework's own classes on top of the engine tree. Base, Manager and View come first
// since the managers below name Manager as their base.
void BindFramework(LuaState& state) {
  // Base derives from Behaviour, so every manager bound here also offers enabled, gameObject,
  // transform and name to scripts.
  Class<Base>(state, "Base").Base<engine::Behaviour>();
  Class<Manager>(state, "Manager").Base<Base>();
  Class<View>(state, "View").Base<Base>();

  // DoFile passes on only whether the file ran; whatever else the result holds doesn't reach the
  // script.
  Class<LuaManager>(state, "LuaManager")
      .Base<Manager>()
      .Method("DoFile", [](LuaManager& m, std::string_view name) { return m.DoFile(name).ok; })
      .Method("CallFunction",
              [](LuaManager& m, std::string_view name, const std::vector<::lua::LuaValue>& args) {
                ::lua::LuaState::PathResult r = m.CallFunction(name, args);
                // A failed call gives nil, while a call that succeeds without returning anything
                // gives an empty list, so the caller can tell the two apart. The values are moved
                // out, as the result is not used again.
                return r.call.ok ? std::optional(std::move(r.call.values)) : std::nullopt;
              })
      .Method("LuaGC", &LuaManager::LuaGC);
  // Has no base class, so it inherits neither the name property nor the guard of Object, and binds
  // its name itself.
  Class<engine::SpriteAtlas>(state, "SpriteAtlas")
      .Property("name", &engine::SpriteAtlas::GetName)
      .Property("spriteCount", &engine::SpriteAtlas::SpriteCount)
      .Method("GetSprite", &engine::SpriteAtlas::GetSprite);
  BindManager<AssetBundleManager>(state, "AssetBundleManager");
  // This class is registered with its namespace in the name, as Corvane.Util is below, unlike the
  // other managers here. Scripts have to use the full form.
  BindManager<GameManager>(state, "Corvane.GameManager");
  BindManager<InputManager>(state, "InputManager");
  BindManager<InvokeManager>(state, "InvokeManager");
  BindManager<LoadSceneManager>(state, "LoadSceneManager");
  // Stands outside the Object tree like SpriteAtlas, with its own name property.
  Class<engine::AudioClip>(state, "AudioClip")
      .Property("name", &engine::AudioClip::GetName)
      .Property("length", &engine::AudioClip::Length)
      .Method("UnloadAudioData", &engine::AudioClip::UnloadAudioData);
  // Written out instead of using BindManager because it has methods to add.
  Class<SoundManager>(state, "SoundManager")
      .Base<Manager>()
      .Method("LoadClip", &SoundManager::LoadClip)
      .Method("LoadClipAsset", &SoundManager::LoadClipAsset)
      .Method("LoadClipAssetAsync", &SoundManager::LoadClipAssetAsync)
      .Method("UnLoadClipAsset", &SoundManager::UnLoadClipAsset);
  BindManager<ThreadManager>(state, "ThreadManager");
  BindManager<DataManager>(state, "DataManager");
  BindManager<UCharacterManager>(state, "UCharacterManager");

  // Every member is static, so scripts call these on the class itself and need no instance. Most
  // of them hand out one of the framework's managers, which makes this the scripts' door to those
  // objects.
  Class<LuaHelper>(state, "LuaHelper")
      .Static("GetType", &LuaHelper::GetType)
      .Static("GetPanelManager", &LuaHelper::GetPanelManager)
      .Static("GetGameManager", &LuaHelper::GetGameManager)
      .Static("GetNetManager", &LuaHelper::GetNetManager)
      .Static("GetNetWorkHttpManager", &LuaHelper::GetNetWorkHttpManager)
      .Static("GetSoundManager", &LuaHelper::GetSoundManager)
      .Static("GetInputManager", &LuaHelper::GetInputManager)
      .Static("GetAssetBundleManager", &LuaHelper::GetAssetBundleManager)
      .Static("GetAnimationManager", &LuaHelper::GetAnimationManager)
      .Static("GetLoadSceneManager", &LuaHelper::GetLoadSceneManager)
      .Static("GetDataManager", &LuaHelper::GetDataManager)
      .Static("GetSkeletonMgr", &LuaHelper::GetSkeletonMgr)
      .Static("GetUCharacterMgr", &LuaHelper::GetUCharacterMgr)
      .Static("GetInvokeMgr", &LuaHelper::GetInvokeMgr)
      .Static("GetUIFrameWork", &LuaHelper::GetUIFrameWork)
      .Static("GetRealNameAuthentication", &LuaHelper::GetRealNameAuthentication)
      .Static("OnCallLuaFunc", &LuaHelper::OnCallLuaFunc)
      .Static("OnJsonCallFunc", &LuaHelper::OnJsonCallFunc);

  // Most settings have a getter alone and are read-only in scripts. AppPrefix, buildRootPath,
  // bundlePath and manifestPath can also be set: the lambda assigns through the same accessor that
  // the getter uses, so native code calling that accessor sees the new text as well. The value is
  // stored as given, with no check here.
  Class<AppConst>(state, "AppConst")
      .StaticProperty("DebugMode", &AppConst::DebugMode)
      .StaticProperty("ExampleMode", &AppConst::ExampleMode)
      .StaticProperty("UpdateMode", &AppConst::UpdateMode)
      .StaticProperty("LuaByteMode", &AppConst::LuaByteMode)
      .StaticProperty("LuaBundleMode", &AppConst::LuaBundleMode)
      .StaticProperty("TimerInterval", &AppConst::TimerInterval)
      .StaticProperty("GameFrameRate", &AppConst::GameFrameRate)
      .StaticProperty("PackageList", &AppConst::PackageList)
      .StaticProperty("AppName", &AppConst::AppName)
      .StaticProperty("LuaTempDir", &AppConst::LuaTempDir)
      .StaticProperty("ExtName", &AppConst::ExtName)
      .StaticProperty("ExtManiName", &AppConst::ExtManiName)
      .StaticProperty("AssetDir", &AppConst::AssetDir)
      .StaticProperty("WebUrl", &AppConst::WebUrl)
      .StaticProperty("UserId", &AppConst::UserId)
      .StaticProperty("SocketPort", &AppConst::SocketPort)
      .StaticProperty("SocketAddress", &AppConst::SocketAddress)
      .StaticProperty("SyncInterval", &AppConst::SyncInterval)
      .StaticProperty("firstExtractResources", &AppConst::firstExtractResources)
      .StaticProperty("manifestName", &AppConst::manifestName)
      .StaticProperty("AppPrefix", &AppConst::AppPrefix, [](std::string v) { AppConst::AppPrefix() = std::move(v); })
      .StaticProperty("buildRootPath", &AppConst::buildRootPath,
                      [](std::string v) { AppConst::buildRootPath() = std::move(v); })
      .StaticProperty("bundlePath", &AppConst::bundlePath, [](std::string v) { AppConst::bundlePath() = std::move(v); })
      .StaticProperty("manifestPath", &AppConst::manifestPath,
                      [](std::string v) { AppConst::manifestPath() = std::move(v); })
      .StaticProperty("FrameworkRoot", &AppConst::FrameworkRoot);

  // These are all static helpers. CallMethod is wrapped to fix its argument list as one table of
  // loose values, so a script passes a table as the third argument and not a row of separate ones.
  Class<Util>(state, "Corvane.Util")
      .Static("CallMethod",
              [](std::string_view module, std::string_view func, const std::vector<::lua::LuaValue>& args) {
                return Util::CallMethod(module, func, args);
              })
      .Static("Uid", &Util::Uid)
      .Static("GetTime", &Util::GetTime)
      .Static("md5", &Util::md5)
      .Static("CalculatePlaces", &Util::CalculatePlaces)
      .Static("Log", &Util::Log)
      .Static("LogWarning", &Util::LogWarning)
      .Static("LogError", &Util::LogError);
}

}  // namespace

// Call this once the Lua state exists and before any script that uses these classes runs. The
// order is part of the contract: a step may name only bases that an earlier step has bound, so put
// a new step after the one that binds its bases.
void BindFrameworkScriptClasses(LuaState& state) {
  // Must come first: it supplies Object, Component and Behaviour, which the later steps build on.
  BindEngine(state);
  BindEngineKinds(state);
  // Comes after the two engine steps because it needs both the object classes and the asset kinds.
  BindRenderingKinds(state);
  BindUiToolkitClasses(state);
  // Supplies Base and Manager, so the steps that derive from them or extend the managers have to
  // stay below it.
  BindFramework(state);
  BindManagerMembers(state);
  BindGestureClass(state);
  BindBehaviourClasses(state);
  BindAnimationClasses(state);
  BindConfigTables(state);
  BindUtilClass(state);
  BindHelperClasses(state);
  // Needs Behaviour from BindEngine and Manager from BindFramework.
  BindNetworkClasses(state);
  BindCameraRigClasses(state);
  BindFixedPhysicsClasses(state);
  BindGestureRecognizerClass(state);
  BindMediaKinds(state);
  // Extends the hit record and derives from the engine's object classes, so it can't move ahead of
  // the steps that bind them.
  BindPhysicsKinds(state);
  BindSystemKinds(state);
  BindClassLibrary(state);
}

}  // namespace Corvane
