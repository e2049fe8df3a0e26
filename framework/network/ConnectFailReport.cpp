/*
 * Registers a callback that passes connect failures on to the scripts and ignores the outcome of
 * that call.
 */
#include "framework/network/ConnectFailReport.h"

#include "framework/util/Util.h"
#include "net/SocketConnection.h"

namespace Corvane {

void InstallConnectFailReport() {
  SocketConnection::SetConnectFailReport([] { (void)Util::CallMethod("RoomMessageMgr", "LogingFail"); });
}

}  // namespace Corvane
