#pragma once
// A failed connect of the lobby or the battle connection (net/NetWorkSocketBase.h) reaches the
// scripts: after its "连接失败 = " log line, RoomMessageMgr.LogingFail is called by name with no
// arguments. The start-up installs it once, before any script can connect. Main thread.
namespace Corvane {

void InstallConnectFailReport();

}  // namespace Corvane
