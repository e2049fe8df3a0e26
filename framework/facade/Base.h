#pragma once
// Root behaviour of the framework's components: reaches the facade and every manager by its key,
// caching each reference on first use and fetching it again once the cached manager has been
// destroyed (a key that is not registered caches nothing and is asked again next time). The typed
// getters are defined by the start-up (startup/BaseManagers.cpp), which knows every manager, so this
// header and the folders below it need none.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "framework/facade/IView.h"
#include "platform/engine/Component.h"

namespace Corvane {

class AppFacade;
class LuaManager;
class GameManager;
class Manager;
class PanelManager;
class InputManager;
class ThreadManager;
class NetWorkHttpManager;
class LoadSceneManager;
class AnimationManager;
class AssetBundleManager;
class SoundManager;
class DataManager;
class OnApplicationManager;
class SkeletonAnimManager;
class UCharacterManager;
class InvokeManager;

class Base : public engine::Behaviour {
 public:
  [[nodiscard]] AppFacade& GetFacade();

  [[nodiscard]] LuaManager* GetLuaManager();
  [[nodiscard]] GameManager* GetGameManager();
  // Managers that the start-up does not add; reachable by key only.
  [[nodiscard]] Manager* GetNetManager();
  [[nodiscard]] Manager* GetTimerManager();
  [[nodiscard]] Manager* GetObjPoolManager();
  [[nodiscard]] PanelManager* GetPanelManager();
  [[nodiscard]] InputManager* GetInputManager();
  [[nodiscard]] ThreadManager* GetThreadManager();
  [[nodiscard]] NetWorkHttpManager* GetNetWorkHttpManager();
  [[nodiscard]] LoadSceneManager* GetLoadSceneManager();
  [[nodiscard]] AnimationManager* GetAnimationManager();
  [[nodiscard]] AssetBundleManager* GetAssetBundleMgr();
  [[nodiscard]] SoundManager* GetSoundMgr();
  [[nodiscard]] DataManager* GetDataMgr();
  [[nodiscard]] OnApplicationManager* GetApplicationMgr();
  [[nodiscard]] SkeletonAnimManager* GetSkeletonAnimMgr();
  [[nodiscard]] UCharacterManager* GetUcharacterMgr();
  [[nodiscard]] InvokeManager* GetInvokeMgr();

  // Forwarded to the controller when the list is not empty.
  static void RegisterMessage(IView* view, const std::vector<std::string>& names);
  static void RemoveMessage(IView* view, const std::vector<std::string>& names);

 private:
  template <class T>
  T* Cached(const char* key);

  std::map<std::string_view, engine::Ref<engine::Object>> m_Managers;
};

// Base of every framework manager.
class Manager : public Base, public IManager {};

// Base of message receivers; a view that goes away stops receiving at once.
class View : public Base, public IView {
 public:
  ~View() override;
  void OnMessage(const IMessage& /*message*/) override {}
};

}  // namespace Corvane
