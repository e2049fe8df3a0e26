#pragma once
// A connection whose server envelopes are P (Msg::MS2C or BattleMsg::BS2C), with one process-wide
// instance per concrete type T. The connection's contract is SocketConnection's.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "net/Envelope.h"
#include "net/PackCodec.h"
#include "net/SocketConnection.h"

namespace Corvane {

template <class T, MSGInterface P>
class NetWorkSocketBase : public SocketConnection {
 public:
  // The process-wide connection on the shared pool and the shared socket bus, created on first use.
  [[nodiscard]] static T& Instance() {
    static T instance;
    return instance;
  }

 protected:
  NetWorkSocketBase(std::int32_t lostCommandId, std::string_view logName, std::string_view envelopeName,
                    bool battle, const SocketConnectionOptions& options)
      : SocketConnection(
            Identity{lostCommandId, logName, envelopeName, battle,
                     *PackCodec::Serialize(MakeEnvelope<P>(lostCommandId)),
                     [](std::span<const std::uint8_t> body)
                         -> std::optional<std::pair<std::int32_t, std::optional<Bytes>>> {
                       auto envelope = PackCodec::Deserialize<P>(body);
                       if (!envelope) {
                         return std::nullopt;
                       }
                       return std::pair{static_cast<std::int32_t>(envelope->commandid()), EnvelopeData(*envelope)};
                     }},
            options) {}
};

}  // namespace Corvane
