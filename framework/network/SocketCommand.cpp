/*
 * Unpacks a queued socket event from a facade message and forwards its id and bytes to the script
 * side.
 */
#include "framework/network/SocketCommand.h"

#include <any>

#include "framework/network/NetworkManager.h"
#include "framework/util/Util.h"

namespace Corvane {

void SocketCommand::Execute(const IMessage& message) {
  // The pointer form of any_cast yields null for a body of another type instead of throwing.
  const auto* event = std::any_cast<NetworkManager::Event>(&message.Body());
  if (event == nullptr || event->second == nullptr) return;
  const ByteBuffer& buffer = *event->second;
  const ::lua::LuaValue args[] = {event->first, buffer.IsReading() ? buffer.Unread() : buffer.ToBytes()};
  (void)Util::CallMethod("Network", "OnSocket", args);
}

}  // namespace Corvane
