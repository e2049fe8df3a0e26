// Base's typed manager getters (the rest of Base is in facade/Base.cpp): defined here, beside the
// start-up that adds the managers, because each needs its manager's full type.
#include "framework/facade/AppFacade.h"
#include "framework/facade/Base.h"
#include "framework/facade/ManagerName.h"
#include "framework/startup/Managers.h"

namespace Corvane {

// Fills the m_Managers slot for a key on first use and asks the facade again only while that slot
// is empty, so a getter called too early can still succeed later.
template <class T>
T* Base::Cached(const char* key) {
  // Taken by reference, so the assignment below fills the slot itself and the next call skips the
  // facade.
  engine::Ref<engine::Object>& cache = m_Managers[key];
  if (!cache) cache = AppFacade::Instance().GetManagerObject(key);
  // Gives null both for an empty slot and for an object that is not a T, so callers must check the
  // result.
  return dynamic_cast<T*>(cache.Get());
}

// The type and name here must match the pair that StartUpCommand registers, or the cast gives
// null.
LuaManager* Base::GetLuaManager() { return Cached<LuaManager>(ManagerName::Lua); }
// Start-up adds this one after all the others, so a manager that asks for it while being added
// itself comes too early.
GameManager* Base::GetGameManager() { return Cached<GameManager>(ManagerName::Game); }
// StartUpCommand's list has no entry for Network, Timer or ObjectPool, so these three getters
// depend on something else adding a manager under those names.
Manager* Base::GetNetManager() { return Cached<Manager>(ManagerName::Network); }
Manager* Base::GetTimerManager() { return Cached<Manager>(ManagerName::Timer); }
Manager* Base::GetObjPoolManager() { return Cached<Manager>(ManagerName::ObjectPool); }
PanelManager* Base::GetPanelManager() { return Cached<PanelManager>(ManagerName::Panel); }
InputManager* Base::GetInputManager() { return Cached<InputManager>(ManagerName::Input); }
ThreadManager* Base::GetThreadManager() { return Cached<ThreadManager>(ManagerName::Thread); }
NetWorkHttpManager* Base::GetNetWorkHttpManager() {
  return Cached<NetWorkHttpManager>(ManagerName::NetworkHttp);
}
LoadSceneManager* Base::GetLoadSceneManager() { return Cached<LoadSceneManager>(ManagerName::Scene); }
AnimationManager* Base::GetAnimationManager() { return Cached<AnimationManager>(ManagerName::Animation); }
AssetBundleManager* Base::GetAssetBundleMgr() { return Cached<AssetBundleManager>(ManagerName::AssetBundle); }
SoundManager* Base::GetSoundMgr() { return Cached<SoundManager>(ManagerName::Sound); }
DataManager* Base::GetDataMgr() { return Cached<DataManager>(ManagerName::Data); }
OnApplicationManager* Base::GetApplicationMgr() {
  return Cached<OnApplicationManager>(ManagerName::OnApplication);
}
SkeletonAnimManager* Base::GetSkeletonAnimMgr() {
  return Cached<SkeletonAnimManager>(ManagerName::SkeletonAnimMgr);
}
UCharacterManager* Base::GetUcharacterMgr() { return Cached<UCharacterManager>(ManagerName::UCharacter); }
InvokeManager* Base::GetInvokeMgr() { return Cached<InvokeManager>(ManagerName::Invoke); }

}  // namespace Corvane
