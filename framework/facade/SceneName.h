#pragma once
// Names of the client's scenes (also offered to scripts).
namespace Corvane::SceneName {

inline constexpr const char* StartScene = "StartScene";
inline constexpr const char* LoadingScene = "LoadingScene";
inline constexpr const char* MainGame = "MainGame";
inline constexpr const char* Court01 = "Court01_CD";
inline constexpr const char* Court02 = "Court02";
inline constexpr const char* Court03 = "Court03";

}  // namespace Corvane::SceneName
