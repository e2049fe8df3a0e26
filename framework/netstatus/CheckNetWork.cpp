#include "framework/netstatus/CheckNetWork.h"

#include "framework/storage/DataManager.h"
#include "framework/util/Util.h"
#include "platform/engine/Application.h"

namespace Corvane {

CheckNetWork& CheckNetWork::Instance() {
  static CheckNetWork instance;
  return instance;
}

void CheckNetWork::PingNetAddress() {
  const DataManager* data = DataManager::Instance;
  if (data == nullptr || data->GetID().empty()) return;
  if (engine::Application::InternetReachability() != engine::NetworkReachability::NotReachable) return;
  (void)Util::CallMethod("DataManager", "ReconnectGame");
}

}  // namespace Corvane
