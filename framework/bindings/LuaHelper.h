#pragma once
// Static access for the scripts to the framework's managers by facade key, and two helpers that hand
// a payload to a script callback. Native code does not call it. Every getter looks its key up through
// the facade on each call and answers null when nothing is registered under it. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/lua/LuaValue.h"

namespace Corvane {

class Manager;
class PanelManager;
class GameManager;
class NetWorkHttpManager;
class SoundManager;
class InputManager;
class AssetBundleManager;
class AnimationManager;
class LoadSceneManager;
class DataManager;
class SkeletonAnimManager;
class UCharacterManager;
class InvokeManager;
class UIFrameWork;
class RealNameAuthentication;

class LuaHelper {
 public:
  LuaHelper() = delete;

  // The class table of the exposed class with that full script name ("Corvane.Util"), or nil.
  [[nodiscard]] static ::lua::LuaValue GetType(std::string_view classname);

  [[nodiscard]] static PanelManager* GetPanelManager();
  [[nodiscard]] static GameManager* GetGameManager();
  // The start-up registers nothing under "NetworkManager": null unless something was added later.
  [[nodiscard]] static Manager* GetNetManager();
  [[nodiscard]] static NetWorkHttpManager* GetNetWorkHttpManager();
  [[nodiscard]] static SoundManager* GetSoundManager();
  [[nodiscard]] static InputManager* GetInputManager();
  [[nodiscard]] static AssetBundleManager* GetAssetBundleManager();
  [[nodiscard]] static AnimationManager* GetAnimationManager();
  [[nodiscard]] static LoadSceneManager* GetLoadSceneManager();
  [[nodiscard]] static DataManager* GetDataManager();
  [[nodiscard]] static SkeletonAnimManager* GetSkeletonMgr();
  [[nodiscard]] static UCharacterManager* GetUCharacterMgr();
  [[nodiscard]] static InvokeManager* GetInvokeMgr();
  // The UI root and the identity check; the battle and match hubs are handed out by the match
  // client's own binding step.
  [[nodiscard]] static UIFrameWork* GetUIFrameWork();
  [[nodiscard]] static RealNameAuthentication* GetRealNameAuthentication();

  // Calls `func` (when alive) with the bytes as one Lua string, then logs at warning level
  // "OnCallLuaFunc length:>>" + the byte count, whether or not it called.
  static void OnCallLuaFunc(const std::vector<std::uint8_t>& data, const ::lua::LuaFunction& func);
  // Logs at warning level "OnJsonCallback data:>>" + data + " lenght:>>" + its length in UTF-16 code
  // units (the runtime's text length), then calls `func` (when alive) with the text.
  static void OnJsonCallFunc(const std::string& data, const ::lua::LuaFunction& func);
};

}  // namespace Corvane
