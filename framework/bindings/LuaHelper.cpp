/*
 * Looks up managers for scripts and passes payloads to script functions. Most getters are one-line
 * calls to a shared template that asks the facade for a key and a type; the UI root and the
 * identity check bypass the facade and come from their own static access points. The getters cache
 * nothing, so a manager replaced in the facade is seen on the next call.
 */
#include "framework/bindings/LuaHelper.h"

#include <spdlog/spdlog.h>

#include "framework/animation/AnimationManager.h"
#include "framework/animation/SkeletonAnimManager.h"
#include "framework/assets/AssetBundleManager.h"
#include "framework/character/UCharacterManager.h"
#include "framework/facade/AppFacade.h"
#include "framework/facade/ManagerName.h"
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
#include "framework/ui/UIFrameWork.h"
#include "platform/lua/Stack.h"

namespace Corvane {
namespace {

// The type and the key are chosen separately by the caller, so a getter has to pair a ManagerName
// key with the class registered under it.
template <class T>
T* Find(std::string_view key) {
  return AppFacade::Instance().GetManager<T>(key);
}

// UTF-16 code units of UTF-8 text: one per code point, two for code points past U+FFFF.
std::size_t Utf16Length(std::string_view text) {
  std::size_t units = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // Continuation bytes have the form 10xxxxxx and are skipped, so a code point is counted at its
    // first byte. The two bytes C3 A9 give 1, because A9 masked with C0 is 80. The four bytes F0
    // 9F 98 80 give 2, because F0 starts a code point past U+FFFF. Empty text gives 0.
    if ((byte & 0xC0u) != 0x80u) units += byte >= 0xF0u ? 2 : 1;
  }
  return units;
}

}  // namespace

::lua::LuaValue LuaHelper::GetType(std::string_view classname) {
  // Without a Lua state there is no class table to search, so the answer is nil instead of a null
  // dereference.
  if (LuaManager::lua == nullptr) return {};
  ::lua::LuaTable table = LuaManager::lua->FindClass(classname);
  // An unknown class name also ends in nil, so a script cannot tell it from the case above.
  if (table.IsNull()) return {};
  return ::lua::LuaValue(std::move(table));
}

PanelManager* LuaHelper::GetPanelManager() { return Find<PanelManager>(ManagerName::Panel); }
GameManager* LuaHelper::GetGameManager() { return Find<GameManager>(ManagerName::Game); }
// Asks for the base type Manager, so a script gets no more specific class from this getter.
Manager* LuaHelper::GetNetManager() { return Find<Manager>(ManagerName::Network); }
NetWorkHttpManager* LuaHelper::GetNetWorkHttpManager() { return Find<NetWorkHttpManager>(ManagerName::NetworkHttp); }
SoundManager* LuaHelper::GetSoundManager() { return Find<SoundManager>(ManagerName::Sound); }
InputManager* LuaHelper::GetInputManager() { return Find<InputManager>(ManagerName::Input); }
AssetBundleManager* LuaHelper::GetAssetBundleManager() { return Find<AssetBundleManager>(ManagerName::AssetBundle); }
AnimationManager* LuaHelper::GetAnimationManager() { return Find<AnimationManager>(ManagerName::Animation); }
LoadSceneManager* LuaHelper::GetLoadSceneManager() { return Find<LoadSceneManager>(ManagerName::Scene); }
DataManager* LuaHelper::GetDataManager() { return Find<DataManager>(ManagerName::Data); }
SkeletonAnimManager* LuaHelper::GetSkeletonMgr() { return Find<SkeletonAnimManager>(ManagerName::SkeletonAnimMgr); }
UCharacterManager* LuaHelper::GetUCharacterMgr() { return Find<UCharacterManager>(ManagerName::UCharacter); }
InvokeManager* LuaHelper::GetInvokeMgr() { return Find<InvokeManager>(ManagerName::Invoke); }
// Reads the static at the time of the call, so the result follows whatever Instance holds then,
// null included.
UIFrameWork* LuaHelper::GetUIFrameWork() { return UIFrameWork::Instance; }
// Takes the address of a reference, so unlike the facade lookups this getter has no null answer.
RealNameAuthentication* LuaHelper::GetRealNameAuthentication() { return &RealNameAuthentication::Instance(); }

void LuaHelper::OnCallLuaFunc(const std::vector<std::uint8_t>& data, const ::lua::LuaFunction& func) {
  // The function is tested first because a script function can be gone by the time the payload
  // arrives. The cast to void drops the call's result, so nothing here reacts to how the call
  // went.
  if (func.IsAlive()) (void)func.Call(data);
  spdlog::warn("OnCallLuaFunc length:>>{}", data.size());
}

void LuaHelper::OnJsonCallFunc(const std::string& data, const ::lua::LuaFunction& func) {
  // Logged ahead of the call, so the payload is on record even if the script function fails. The
  // length is counted in UTF-16 units and can be smaller than data.size(): a lone C3 A9 logs 1,
  // not 2.
  spdlog::warn("OnJsonCallback data:>>{} lenght:>>{}", data, Utf16Length(data));
  if (func.IsAlive()) (void)func.Call(data);
}

}  // namespace Corvane
