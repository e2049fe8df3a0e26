#pragma once
// The small friend-list tiles: a friend's head, an incoming friend request, an outgoing one and a
// friend's status line. State texts are colour-tagged ("<color=#" + colour + ">" + escaped text +
// "</color>", the colour as hex digits without "#"). Main thread only.
#include <cstdint>
#include <string>

#include "lobby/views/FriendTile.h"

namespace Lobby {

class FriendHeadPrefab : public GradedFriendTile {
 public:
  engine::Ref<ui::Text> m_PlayerState;
  std::int32_t m_FriendState = 0;

  // The colour-tagged state text (needed); `type` is not stored.
  void SetPlayerState(const std::string& state, std::int32_t type, const std::string& color);

 protected:
  [[nodiscard]] const char* Kind() const noexcept override { return "FriendHeadPrefab"; }
  // The state, the name and the grade.
  void ShowSituation() override;
};

class FriendAddYouPrefab : public GradedFriendTile {
 public:
  engine::Ref<ui::Button> m_Consent;
  engine::Ref<ui::Button> m_Refuse;

  void SetConsentOnClick(const ::lua::LuaFunction& func) { m_ConsentFunc = func; }
  void SetRefuseOnClick(const ::lua::LuaFunction& func) { m_RefuseFunc = func; }

 protected:
  [[nodiscard]] const char* Kind() const noexcept override { return "FriendAddYouPrefab"; }
  // The main button, consent and refuse, each with its handle and the button's object.
  void Start() override;

 private:
  ::lua::LuaFunction m_RefuseFunc;
  ::lua::LuaFunction m_ConsentFunc;
};

// Not seen by the scripts: only its main button's wiring runs.
class YouAddFriendPrefab : public GradedFriendTile {
 public:
  engine::Ref<ui::Button> m_Speak;
  engine::Ref<engine::GameObject> YesEmpty;
  engine::Ref<engine::GameObject> NoEmpty;

  // Shows YesEmpty when on, NoEmpty when off (both needed).
  void SetObjActive(bool on);
  // Kept; no button calls it.
  void SetSpeakOnClick(const ::lua::LuaFunction& func) { m_SpeakFunc = func; }

 protected:
  [[nodiscard]] const char* Kind() const noexcept override { return "YouAddFriendPrefab"; }

 private:
  ::lua::LuaFunction m_SpeakFunc;
};

class FriendStatusInfoPrefab : public FriendTile {
 public:
  engine::Ref<ui::Text> m_PlayerState;
  std::int32_t m_FriendState = 0;

  // The colour-tagged state text (needed), and `type` in m_FriendState.
  void SetPlayerState(const std::string& state, std::int32_t type, const std::string& color);
  // A friend or a nearby player: shows the state and the name (needed).
  void SetFriend();
  void SetFuJin() { SetFriend(); }

 protected:
  [[nodiscard]] const char* Kind() const noexcept override { return "FriendStatusInfoPrefab"; }
};

}  // namespace Lobby
