#pragma once
// The battle server connection of the frame-sync match path; a lost connection is raised on the
// socket bus as id 89, only while a match is being played.
#include "net/NetWorkSocketBase.h"

namespace Corvane {

class BattleNetWorkSocket : public NetWorkSocketBase<BattleNetWorkSocket, BattleMsg::BS2C> {
 public:
  explicit BattleNetWorkSocket(const SocketConnectionOptions& options = {})
      : NetWorkSocketBase(kBattleConnectionLost, "BattleNetWork", "BattleMsg.BS2C", true, options) {}

  // Mirrors the battle scene hub's "match being played" flag; false until set.
  using SocketConnection::SetMatchPlaying;
};

}  // namespace Corvane
