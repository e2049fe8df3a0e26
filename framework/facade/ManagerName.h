/*
 * Text constants that serve as keys of the facade's manager table. The table compares the text, so
 * two constants with equal text would share one entry. Several texts differ from their constant's
 * name, so use the constant instead of typing the key.
 */
#pragma once
// The keys under which the facade registers the framework's managers.
namespace Corvane::ManagerName {

inline constexpr const char* Lua = "LuaManager";
// Same text as Facade::kManagerObjectName, but this one is a table key and that one the name of a
// scene object.
inline constexpr const char* Game = "GameManager";
inline constexpr const char* Timer = "TimeManager";
inline constexpr const char* Input = "InputManager";
inline constexpr const char* Sound = "SoundManager";
inline constexpr const char* Panel = "PanelManager";
inline constexpr const char* Thread = "ThreadManager";
inline constexpr const char* NetworkHttp = "NetWorkHttpManager";
inline constexpr const char* Scene = "LoadSceneManager";
inline constexpr const char* Network = "NetworkManager";
inline constexpr const char* Animation = "AnimationManager";
inline constexpr const char* ObjectPool = "ObjectPoolManager";
inline constexpr const char* AssetBundle = "AssetBundleManager";
inline constexpr const char* Data = "DataManager";
inline constexpr const char* OnApplication = "OnApplicationManager";
inline constexpr const char* SkeletonAnimMgr = "SkeletonAnimManager";
inline constexpr const char* UCharacter = "UCharacterManager";
inline constexpr const char* Invoke = "InvokeManager";

}  // namespace Corvane::ManagerName
