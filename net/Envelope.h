#pragma once
// The four envelope types (lobby Msg::MC2S / Msg::MS2C, battle BattleMsg::BC2S / BattleMsg::BS2C):
// command id (field 1) + the encoded inner message (field 2, optional).
#include <concepts>
#include <cstdint>
#include <optional>
#include <span>

#include "net/Bytes.h"
#include "net/envelope/BC2S.pb.h"
#include "net/envelope/BS2C.pb.h"
#include "net/envelope/MC2S.pb.h"
#include "net/envelope/MS2C.pb.h"

namespace Corvane {

// What the transport reads of a received envelope.
template <class P>
concept MSGInterface = requires(const P& p) {
  { p.commandid() } -> std::convertible_to<std::int32_t>;
  { p.has_data() } -> std::same_as<bool>;
  p.data();
};

// Local ids the connections raise themselves when they find their connection lost; never sent by a
// server.
inline constexpr std::int32_t kLobbyConnectionLost = 88;
inline constexpr std::int32_t kBattleConnectionLost = 89;

// An envelope with its command id set (so it is always written, also when 0) and data only when given.
template <class P>
[[nodiscard]] P MakeEnvelope(std::int32_t commandId, std::optional<std::span<const std::uint8_t>> data = std::nullopt) {
  P envelope;
  envelope.set_commandid(commandId);
  if (data) {
    envelope.set_data(data->data(), data->size());
  }
  return envelope;
}

// The envelope's data as bytes; none when it carries none.
template <MSGInterface P>
[[nodiscard]] std::optional<Bytes> EnvelopeData(const P& envelope) {
  if (!envelope.has_data()) {
    return std::nullopt;
  }
  const auto& data = envelope.data();
  return Bytes(data.begin(), data.end());
}

}  // namespace Corvane
