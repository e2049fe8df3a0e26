#pragma once
// The battle server connection of the frame-sync match path; a lost connection is raised on the
// socket bus as id 89, only while a match is being played.
#include <atomic>

#include "net/NetWorkSocketBase.h"

namespace Corvane {

class BattleNetWorkSocket : public NetWorkSocketBase<BattleNetWorkSocket, BattleMsg::BS2C> {
 public:
  explicit BattleNetWorkSocket(const SocketConnectionOptions& options = {})
      : NetWorkSocketBase(kBattleConnectionLost, "BattleNetWork", "BattleMsg.BS2C", &matchPlaying_, options) {}

  // Whether a match is being played: the battle scene hub's flag, set by the hub (false until
  // then). One for the process, so it outlives every connection whose receive thread reads it.
  static void SetMatchPlaying(bool playing) noexcept { matchPlaying_.store(playing); }
  [[nodiscard]] static bool MatchPlaying() noexcept { return matchPlaying_.load(); }

 private:
  static inline std::atomic<bool> matchPlaying_{false};
};

}  // namespace Corvane
