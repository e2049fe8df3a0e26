#pragma once
// The base of every player tile (the lobby's friend, request, status and head tiles, the match's
// player-info item): the four elements its template assigns and the three setters every tile
// offers, so the scripts fill any player tile the same way. The base setters do nothing; each tile
// overrides what it shows. Sprites are named, as images show them. Main thread only.
#include <string>

#include "platform/engine/Component.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace Lobby {

class PlayerBase : public engine::Behaviour {
 public:
  engine::Ref<ui::Button> m_PlayerInfo;  // the tile's main button (the player's details)
  engine::Ref<ui::Image> m_PlayerIcon;
  engine::Ref<ui::Image> m_PlayerFrame;
  engine::Ref<ui::Text> m_PlayerName;

  virtual void SetPlayerName(const std::string& /*name*/) {}
  virtual void SetPlayerIcon(const std::string& /*icon*/) {}
  virtual void SetPlayerFrame(const std::string& /*frame*/) {}
};

}  // namespace Lobby
