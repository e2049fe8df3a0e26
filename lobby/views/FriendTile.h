#pragma once
// What the friend-list tiles share: the player's ids and plain name kept for the scripts, the main
// button wired at the first frame to the click handle (called with the button's object, when alive,
// read at click time), and the setters of PlayerBase. GradedFriendTile adds the grade picture of the
// head, request and outgoing-request tiles. Player names show escaped (never as markup); `m_PName`
// keeps the plain name. Main thread only.
#include <cstdint>
#include <string>

#include "lobby/widgets/PlayerBase.h"
#include "platform/lua/LuaRef.h"

namespace Lobby {

class FriendTile : public PlayerBase {
 public:
  std::int32_t m_PlayerId = 0;
  std::string m_PName;
  std::int32_t m_RoleId = 0;

  // The name text (needed), then m_PName.
  void SetPlayerName(const std::string& name) override;
  // When assigned.
  void SetPlayerIcon(const std::string& icon) override;
  // Needed.
  void SetPlayerFrame(const std::string& frame) override;
  void SetPlayerID(std::int32_t id) noexcept { m_PlayerId = id; }
  void SetRoleId(std::int32_t id) noexcept { m_RoleId = id; }
  void SetOnClick(const ::lua::LuaFunction& func) { m_ClickEvent = func; }
  // The icon white (true) or grey (false); needed.
  void SetPlayerIconState(bool white);

 protected:
  void Start() override;
  // The class name, for the texts of template faults.
  [[nodiscard]] virtual const char* Kind() const noexcept = 0;
  [[nodiscard]] std::string Field(const char* name) const { return std::string(Kind()) + "." + name; }

  ::lua::LuaFunction m_ClickEvent;
};

class GradedFriendTile : public FriendTile {
 public:
  engine::Ref<ui::Image> m_PlayerGradePic;

  // When assigned.
  void SetPlayerGradePic(const std::string& grade);
  // Each situation shows the name and the grade (needed).
  void SetAddFriendState() { ShowSituation(); }
  void SetFriendResult() { ShowSituation(); }
  void SetFriend() { ShowSituation(); }
  void SetFuJin() { ShowSituation(); }

 protected:
  virtual void ShowSituation();
};

}  // namespace Lobby
