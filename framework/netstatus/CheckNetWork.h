#pragma once
// Asks the scripts to reconnect ("DataManager.ReconnectGame") while a player is signed in and the
// device has no network. The battle scene calls PingNetAddress once per frame update; the request
// goes out when the device goes offline and then at most once a second (unscaled frame time) while
// it stays offline, so a long outage does not flood the scripts with one request per frame. Main
// thread only.
namespace Corvane {

class CheckNetWork {
 public:
  static constexpr float kRepeatSeconds = 1.0f;

  [[nodiscard]] static CheckNetWork& Instance();
  void PingNetAddress();

 private:
  bool offline_ = false;  // the request went out and the device has not been back online since
  float lastRequest_ = 0.0f;
};

}  // namespace Corvane
