/*
 * Brings up the framework by folding over a list of manager types and a parallel list of names,
 * then adds the loading view and the game manager only if every add succeeded.
 */
#include "framework/startup/StartUpCommand.h"

#include "framework/facade/AppFacade.h"
#include "framework/facade/ManagerName.h"
#include "framework/network/ConnectFailReport.h"
#include "framework/startup/Managers.h"

namespace Corvane {
namespace {

template <class... Managers, std::size_t... I>
bool AddInOrder(Facade& facade, const char* const (&keys)[sizeof...(Managers)], std::index_sequence<I...>) {
  // Left to right; && stops at the first failed add.
  return ((facade.AddManager<Managers>(keys[I]) != nullptr) && ...);
}

}  // namespace

void StartUpCommand::Execute(const IMessage& /*message*/) {
  InstallConnectFailReport();
  AppFacade& facade = AppFacade::Instance();
  // Paired with the types below by position: swapping only two names still compiles, but Base's
  // getters for them would then return null.
  constexpr const char* kKeys[] = {
      ManagerName::Lua,         ManagerName::Thread,      ManagerName::Scene,           ManagerName::Input,
      ManagerName::Animation,   ManagerName::AssetBundle, ManagerName::Panel,           ManagerName::Sound,
      ManagerName::NetworkHttp, ManagerName::Data,        ManagerName::OnApplication,   ManagerName::SkeletonAnimMgr,
      ManagerName::UCharacter,  ManagerName::Invoke,
  };
  const bool added =
      AddInOrder<LuaManager, ThreadManager, LoadSceneManager, InputManager, AnimationManager, AssetBundleManager,
                 PanelManager, SoundManager, NetWorkHttpManager, DataManager, OnApplicationManager,
                 SkeletonAnimManager, UCharacterManager, InvokeManager>(facade, kKeys, std::make_index_sequence<14>());
  // Managers added before the failed one stay registered.
  if (!added) return;
  // Without the named object the view is skipped and the game manager is still added.
  if (engine::GameObject* loading = engine::GameObject::Find(kLoadingViewObjectName)) loading->AddComponent<AppView>();
  facade.AddManager<GameManager>(ManagerName::Game);
}

}  // namespace Corvane
