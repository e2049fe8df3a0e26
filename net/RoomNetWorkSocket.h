#pragma once
// The lobby server connection; a lost connection is raised on the socket bus as id 88.
#include "net/NetWorkSocketBase.h"

namespace Corvane {

class RoomNetWorkSocket : public NetWorkSocketBase<RoomNetWorkSocket, Msg::MS2C> {
 public:
  explicit RoomNetWorkSocket(const SocketConnectionOptions& options = {})
      : NetWorkSocketBase(kLobbyConnectionLost, "RoomNetWork", "Msg.MS2C", nullptr, options) {}
};

}  // namespace Corvane
