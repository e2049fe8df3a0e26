#pragma once
// The multi-purpose head tile of room seats, hero lists and result lists: setters that store what
// the scripts read back and show marks, a seat slot it can be moved into (hiding the slot's
// placeholder, its first child, and showing the one of the slot it left), and one click handle on
// its main button, called without arguments when alive. Main thread only.
#include <cstdint>
#include <optional>
#include <string>

#include "lobby/widgets/PlayerBase.h"
#include "lobby/widgets/ScriptClick.h"
#include "platform/lua/LuaRef.h"

namespace Lobby {

class PlayerHeadPrefab : public PlayerBase {
 public:
  engine::Ref<ui::Text> m_MVP;
  engine::Ref<ui::Image> m_ZhunBei;
  engine::Ref<ui::Image> roomMasterImg;
  engine::Ref<ui::Text> m_ZhiYe;
  engine::Ref<ui::Image> m_XueTiao;
  std::int32_t m_PlayerId = 0;
  std::int32_t m_TeamIndex = 0;
  std::int32_t m_PrepareStatus = 0;
  std::int32_t m_RoomOwnerFlag = 0;
  std::int32_t m_TeamFlag = 0;
  std::int32_t m_RoomId = 0;
  std::int32_t m_LoadingProcess = 0;
  std::string m_playerName;
  engine::Ref<ui::Text> m_Progress;
  engine::Ref<ui::Image> m_ProgressImg;
  ::lua::LuaFunction m_Func;
  engine::Ref<ui::Image> m_SelectImg;
  engine::Ref<ui::Image> m_Quality;
  std::int32_t m_CurIndex = 0;
  std::int32_t m_quality = 0;
  std::string m_desc;
  std::int32_t m_ShenJia = 0;
  std::int32_t m_IsMyRolePlayer = 0;
  engine::Ref<ui::Image> m_Bg;
  engine::Ref<ui::Text> m_TipTex;
  std::int32_t m_RoleId = 0;
  std::int32_t m_PriceType = 0;
  float m_Price = 0.0f;
  std::int32_t m_CurState = 0;
  engine::Ref<ui::Image> m_ShangChang;
  engine::Ref<ui::Image> m_Suo;
  engine::Ref<ui::Button> kickButton;

  // Into the seat slot (see above); the tile sits at (0, 0) in it. Null: nothing changes.
  void SetParent(engine::GameObject* slot);
  void SetZhiye(const std::string& position);
  void SetMVPShow(bool shown);
  // Stores the percentage, shows it as text followed by "%" and fills the bar to p / 100 (the bar
  // keeps its fill within 0..1).
  void SetProgress(std::int32_t p);
  void SetPlayerFrame(const std::string& frame) override;
  void SetPlayerIcon(const std::string& icon) override;
  void SetPlayerName(const std::string& name) override;
  // Shows or hides the icon's object.
  void SetActive(bool shown);
  void SetPlayerID(std::int32_t v) noexcept { m_PlayerId = v; }
  void SetTeamIndex(std::int32_t v) noexcept { m_TeamIndex = v; }
  void SetTeamFlag(std::int32_t v) noexcept { m_TeamFlag = v; }
  void SetLoadingProcess(std::int32_t v) noexcept { m_LoadingProcess = v; }
  void SetCurIndex(std::int32_t v) noexcept { m_CurIndex = v; }
  void SetShenJia(std::int32_t v) noexcept { m_ShenJia = v; }
  void SetRoleId(std::int32_t v) noexcept { m_RoleId = v; }
  void SetCurState(std::int32_t v) noexcept { m_CurState = v; }
  void SetDesc(const std::string& desc) { m_desc = desc; }
  // Stored; the ready mark is shown exactly when it is 1.
  void SetPrepareStatus(std::int32_t status);
  // Stored; the owner mark is shown exactly when it is 1.
  void SetRoomOwnerFlag(std::int32_t flag);
  // The name white when `type` is not 0, green when it is.
  void SetPlayerNameColor(std::int32_t type);
  // Keeps the handle; the main button calls it (one listener, however often this is called).
  void SetClick(const ::lua::LuaFunction& func);
  void SetQuality(const std::string& frame, std::int32_t quality, const std::optional<std::string>& background);
  void SetSelectState(bool selected);
  // Stored; the lock is shown unless it is 1.
  void SetIsMyRole(std::int32_t n);
  // Icon, quality frame and frame grey or white.
  void SetAllGray();
  void SetAllWhite();
  // With a tip element only: the tip text, and the tip shown in place of the tile's first child when on.
  void SetTipActive(const std::string& tip, bool on);
  void SetPrice(std::int32_t priceType, float price) noexcept {
    m_PriceType = priceType;
    m_Price = price;
  }
  void SetShangChang(bool shown);
  void ShowKickButton(bool shown);

  [[nodiscard]] engine::GameObject* CurrentSlot() const noexcept { return m_CurParent.Get(); }

 protected:
  void Awake() override;

 private:
  void Colour(engine::Color colour);
  engine::Ref<engine::GameObject> m_CurParent;
  std::uint64_t clickListener_ = 0;
};

}  // namespace Lobby
