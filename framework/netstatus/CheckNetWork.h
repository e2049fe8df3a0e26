#pragma once
// Asks the scripts to reconnect ("DataManager.ReconnectGame") while a player is signed in and the
// device has no network. The battle scene calls PingNetAddress once per frame update; nothing limits
// the rate, the scripts decide what a repeated call means. Main thread only.
namespace Corvane {

class CheckNetWork {
 public:
  [[nodiscard]] static CheckNetWork& Instance();
  void PingNetAddress();
};

}  // namespace Corvane
