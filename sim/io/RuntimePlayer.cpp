/*
 * Turns a player's join record into wire bytes and back. Both directions run the same Serialize,
 * so their field order cannot drift apart, and a decoded record is returned only after the length
 * and enumeration checks.
 */
#include "sim/io/RuntimePlayer.h"

#include <spdlog/spdlog.h>

#include "platform/simfw/assets/SimBitStream.h"

namespace Sim {

bool RuntimePlayer::IsValid() const noexcept {
  return IsMember(teamFlag, TeamFlag::BlueTeam) && IsMember(roleTypeEnum, RoleTypeEnum::Kestrovan) &&
         IsMember(roleStandPositionEnum, RoleStandPositionEnum::Back) && IsMember(formation, Formation::ART);
}

std::vector<std::uint8_t> RuntimePlayer::ToByteArray() const {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(kBytes);
  auto stream = simfw::SimBitStream::Writer(bytes);
  // Serialize also reads into the record, so it is not const and needs a copy here.
  RuntimePlayer copy = *this;
  copy.Serialize(stream);
  bytes.resize(stream.BytesUsed());
  return bytes;
}

std::optional<RuntimePlayer> RuntimePlayer::FromByteArray(std::span<const std::uint8_t> bytes) {
  auto stream = simfw::SimBitStream::Reader(bytes);
  RuntimePlayer player;
  player.Serialize(stream);
  // Checked before IsValid, so short data is reported as short and not as an unknown value.
  if (!stream.Ok()) {
    spdlog::error("join data too short: {} bytes, {} needed", bytes.size(), kBytes);
    return std::nullopt;
  }
  if (!player.IsValid()) {
    spdlog::error("join data with an unknown team, hero type, stand position or formation");
    return std::nullopt;
  }
  return player;
}

}  // namespace Sim
