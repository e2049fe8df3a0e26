#include "framework/facade/Base.h"

#include "framework/facade/AppFacade.h"
#include "framework/facade/Controller.h"
#include "framework/facade/ManagerName.h"
#include "framework/startup/Managers.h"

namespace Corvane {

template <class T>
T* Base::Cached(const char* key) {
  engine::Ref<engine::Object>& cache = m_Managers[key];
  if (!cache) cache = AppFacade::Instance().GetManagerObject(key);
  return dynamic_cast<T*>(cache.Get());
}

AppFacade& Base::GetFacade() { return AppFacade::Instance(); }

LuaManager* Base::GetLuaManager() { return Cached<LuaManager>(ManagerName::Lua); }
GameManager* Base::GetGameManager() { return Cached<GameManager>(ManagerName::Game); }
Manager* Base::GetNetManager() { return Cached<Manager>(ManagerName::Network); }
Manager* Base::GetTimerManager() { return Cached<Manager>(ManagerName::Timer); }
Manager* Base::GetObjPoolManager() { return Cached<Manager>(ManagerName::ObjectPool); }
PanelManager* Base::GetPanelManager() { return Cached<PanelManager>(ManagerName::Panel); }
InputManager* Base::GetInputManager() { return Cached<InputManager>(ManagerName::Input); }
ThreadManager* Base::GetThreadManager() { return Cached<ThreadManager>(ManagerName::Thread); }
NetWorkHttpManager* Base::GetNetWorkHttpManager() { return Cached<NetWorkHttpManager>(ManagerName::NetworkHttp); }
LoadSceneManager* Base::GetLoadSceneManager() { return Cached<LoadSceneManager>(ManagerName::Scene); }
AnimationManager* Base::GetAnimationManager() { return Cached<AnimationManager>(ManagerName::Animation); }
AssetBundleManager* Base::GetAssetBundleMgr() { return Cached<AssetBundleManager>(ManagerName::AssetBundle); }
SoundManager* Base::GetSoundMgr() { return Cached<SoundManager>(ManagerName::Sound); }
DataManager* Base::GetDataMgr() { return Cached<DataManager>(ManagerName::Data); }
OnApplicationManager* Base::GetApplicationMgr() { return Cached<OnApplicationManager>(ManagerName::OnApplication); }
SkeletonAnimManager* Base::GetSkeletonAnimMgr() { return Cached<SkeletonAnimManager>(ManagerName::SkeletonAnimMgr); }
UCharacterManager* Base::GetUcharacterMgr() { return Cached<UCharacterManager>(ManagerName::UCharacter); }
InvokeManager* Base::GetInvokeMgr() { return Cached<InvokeManager>(ManagerName::Invoke); }

void Base::RegisterMessage(IView* view, const std::vector<std::string>& names) {
  if (!names.empty()) Controller::Instance().RegisterViewCommand(view, names);
}

void Base::RemoveMessage(IView* view, const std::vector<std::string>& names) {
  if (!names.empty()) Controller::Instance().RemoveViewCommand(view, names);
}

View::~View() { Controller::Instance().ForgetView(this); }

}  // namespace Corvane
