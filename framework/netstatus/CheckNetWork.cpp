/*
 * Decides on each call whether a reconnect request is due. Missing player data, an empty id or a
 * reachable network resets `offline_`, so the next outage sends its request at once.
 */
#include "framework/netstatus/CheckNetWork.h"

#include "framework/storage/DataManager.h"
#include "framework/util/Util.h"
#include "platform/engine/Application.h"
#include "platform/engine/Time.h"

namespace Corvane {

CheckNetWork& CheckNetWork::Instance() {
  static CheckNetWork instance;
  return instance;
}

void CheckNetWork::PingNetAddress() {
  const DataManager* data = DataManager::Instance;
  if (data == nullptr || data->GetID().empty() ||
      engine::Application::InternetReachability() != engine::NetworkReachability::NotReachable) {
    offline_ = false;
    return;
  }
  const float now = engine::Time::UnscaledTime();
  // After a request at 10.0 s, a call at 10.9 s returns here and one at 11.0 s sends again.
  if (offline_ && now - lastRequest_ < kRepeatSeconds) return;
  offline_ = true;
  lastRequest_ = now;
  (void)Util::CallMethod("DataManager", "ReconnectGame");
}

}  // namespace Corvane
