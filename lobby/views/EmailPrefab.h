#pragma once
// A mail entry of the mail list. A click on its body calls the body handle (when alive) with the
// entry's own object and then records, in the player-scoped key-value store, that the mail was
// opened: the key is the entry object's name, read before the handle runs (the scripts name each
// entry after its mail and may rename or drop it in the handle). A value above 0 is left alone, 0
// or less (or none) becomes 1. ChangeSp tags the title and the tip with a colour, built from the
// plain texts last set, so repeated calls never nest tags. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/SpriteAtlas.h"
#include "platform/lua/LuaRef.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace Lobby {

class EmailPrefab : public engine::Behaviour {
 public:
  engine::Ref<ui::Image> m_BgIcon;
  engine::Ref<ui::Image> m_PlayerFrame;
  engine::Ref<ui::Image> m_PlayerIcon;
  engine::Ref<ui::Button> m_PlayerBtn;
  engine::Ref<ui::Button> m_BgBtn;
  engine::Ref<ui::Text> m_PlayerName;
  engine::Ref<ui::Text> m_EmailTittle;
  engine::Ref<ui::Text> m_Tip;
  engine::Ref<ui::Image> m_Emailyidu;  // hidden at creation; only the scripts show it
  std::int32_t m_EmailId = 0;
  std::int32_t m_IsRead = 0;
  engine::Ref<ui::Image> m_bg1;
  engine::Ref<ui::Image> m_bg2;
  engine::Ref<ui::Image> m_bg3;

  // Every element below is needed.
  void SetEmailIcon(const std::string& sprite);
  void SetPlayerIcon(const std::string& sprite);
  void SetFirendFrame(const std::string& sprite);
  // The sender's name, shown escaped.
  void SetPlayerName(const std::string& name);
  void SetEmailTittle(const std::string& title);
  void SetTip(const std::string& tip);
  // 1: a system mail (tip and mail icon, no sender frame); 2: a player's mail (the reverse); any
  // other value changes nothing.
  void SetState(std::int32_t kind);
  void SetBgFunc(const ::lua::LuaFunction& func) { m_BgFunc = func; }
  void SetPlayerFunc(const ::lua::LuaFunction& func) { m_PlayerFunc = func; }
  // Records this mail as opened, under the object's name.
  void SetEmailState();
  // The first atlas given is kept; the three backgrounds show its sprites of these names; then the
  // title and the tip are tagged with `color`. Without any atlas nothing changes.
  void ChangeSp(const std::string& first, const std::string& second, const std::string& third,
                std::shared_ptr<const engine::SpriteAtlas> atlas, const std::string& color);

  // Records the mail under `key` as opened (logged when no key-value store is running).
  static void MarkOpened(const std::string& key);

 protected:
  void Awake() override;
  void Start() override;

 private:
  ::lua::LuaFunction m_BgFunc;
  ::lua::LuaFunction m_PlayerFunc;
  std::shared_ptr<const engine::SpriteAtlas> m_spriteAtlas;
  std::string title_;  // plain, as last set
  std::string tip_;
};

}  // namespace Lobby
