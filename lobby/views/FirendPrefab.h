#pragma once
// A friend-list entry that shows the buttons of four situations: a player who can be added, a
// request to answer, a friend, a nearby player. Each button calls its handle (read at click time,
// when alive) with the button's object; the invite button is never shown or hidden here.
// SetPlayerState tags the state text with the given colour and the name with a colour of its type
// (blue "3068d3" when the type is not 0, grey-blue "5d5d76" when it is), built from the plain name,
// so repeated calls never nest tags. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "lobby/views/FriendTile.h"
#include "platform/engine/SpriteAtlas.h"

namespace Lobby {

class FirendPrefab : public FriendTile {
 public:
  engine::Ref<ui::Text> m_PlayerState;
  engine::Ref<ui::Button> m_InviteBtn;
  engine::Ref<ui::Button> m_Consent;
  engine::Ref<ui::Button> m_Refuse;
  engine::Ref<ui::Button> m_AddBtn;
  engine::Ref<ui::Button> m_DeleteBtn;
  engine::Ref<ui::Text> m_TipText;
  engine::Ref<ui::Image> m_IconBg;
  engine::Ref<ui::Image> m_IconBg1;
  std::int32_t m_FriendState = 0;
  std::int32_t m_Type = 0;

  void SetInviteOnClick(const ::lua::LuaFunction& func) { m_InviteFunc = func; }
  void SetConsentOnClick(const ::lua::LuaFunction& func) { m_ConsentFunc = func; }
  void SetRefuseOnClick(const ::lua::LuaFunction& func) { m_RefuseFunc = func; }
  void SetAddOnClick(const ::lua::LuaFunction& func) { m_AddFirendFunc = func; }
  void SetDeleteOnClick(const ::lua::LuaFunction& func) { m_DeleteFirendFunc = func; }

  // State text (needed) and name (needed) tagged; `type` kept in m_FriendState.
  void SetPlayerState(const std::string& state, std::int32_t type, const std::string& color);
  void SetTipInfo(const std::string& tip);
  // The first atlas given is kept (a later one is ignored); the two backgrounds show its sprites of
  // these names (none when it lacks one). Without any atlas nothing changes.
  void ChangeSp(const std::string& first, const std::string& second, std::shared_ptr<const engine::SpriteAtlas> atlas);
  void SetType(std::int32_t type) noexcept { m_Type = type; }

  // The situations; every element they touch is needed.
  void SetAddFriendState();
  void SetFriendResult();
  void SetFriend();
  void SetFuJin() { SetAddFriendState(); }

 protected:
  [[nodiscard]] const char* Kind() const noexcept override { return "FirendPrefab"; }
  void Start() override;

 private:
  struct Shown {
    bool add, del, refuse, consent, tip, state;
  };
  void Show(Shown shown);

  ::lua::LuaFunction m_InviteFunc;
  ::lua::LuaFunction m_RefuseFunc;
  ::lua::LuaFunction m_ConsentFunc;
  ::lua::LuaFunction m_AddFirendFunc;
  ::lua::LuaFunction m_DeleteFirendFunc;
  std::shared_ptr<const engine::SpriteAtlas> m_spriteAtlas;
};

}  // namespace Lobby
