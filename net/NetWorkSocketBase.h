#pragma once
// A connection whose server envelopes are P (Msg::MS2C or BattleMsg::BS2C), with one process-wide
// instance per concrete type T. The connection's contract is SocketConnection's.
#include <atomic>
#include <cstdint>
#include <span>
#include <string_view>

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
                    const std::atomic<bool>* matchPlaying, const SocketConnectionOptions& options)
      : SocketConnection(Identity{lostCommandId, logName, envelopeName, matchPlaying, &Decode}, options) {}

 private:
  static CodecResult<Received> Decode(std::span<const std::uint8_t> body) {
    auto envelope = PackCodec::Deserialize<P>(body);
    if (!envelope) {
      return CodecResult<Received>::Failure(envelope.error());
    }
    return Received{static_cast<std::int32_t>(envelope->commandid()), EnvelopeData(*envelope)};
  }
};

}  // namespace Corvane
