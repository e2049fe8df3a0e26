#pragma once
// Join data: one record per player slot, sent by the slot's client when the match starts
// (gameResync false) and again when it rejoins (true), kept by the framework for the rest of the
// match. On the wire: the template AssetId as 64 bits (low word first), the six integers as 32 bits
// each, gameResync as 1 bit: 257 bits, 33 bytes.
#include <cstdint>
#include <optional>
#include <span>
#include <tuple>
#include <vector>

#include "platform/simfw/assets/SimBitStream.h"
#include "sim/record/Enums.h"
#include "sim/record/Record.h"

namespace Sim {

struct RuntimePlayer {
  AssetId EntityPrototypeAsset;  // carried; the spawn uses its own template
  TeamFlag teamFlag = TeamFlag::None;
  std::int32_t teamIndex = 0;  // place in the team; 1 = kick-off taker
  std::int32_t playerId = 0;   // the lobby's id of the user
  RoleTypeEnum roleTypeEnum = RoleTypeEnum::FootBall;
  RoleStandPositionEnum roleStandPositionEnum = RoleStandPositionEnum::None;
  Formation formation = Formation::None;  // carried; every role gets None
  SimBool gameResync;
  std::int32_t pad = 0;  // always zero

  static constexpr int kBits = 257;
  static constexpr int kBytes = 33;
  static constexpr int kStreamBytes = 8192;

  static constexpr auto Fields() {
    return std::make_tuple(
        F("EntityPrototypeAsset", &RuntimePlayer::EntityPrototypeAsset),
        F("teamFlag", &RuntimePlayer::teamFlag), F("teamIndex", &RuntimePlayer::teamIndex),
        F("playerId", &RuntimePlayer::playerId), F("roleTypeEnum", &RuntimePlayer::roleTypeEnum),
        F("roleStandPositionEnum", &RuntimePlayer::roleStandPositionEnum),
        F("formation", &RuntimePlayer::formation), F("gameResync", &RuntimePlayer::gameResync));
  }

  // One stream call per field in wire order; reads or writes by the stream's direction.
  void Serialize(simfw::SimBitStream& stream) noexcept {
    ForEachField(*this, [&](std::string_view, auto& member) {
      using M = std::remove_cvref_t<decltype(member)>;
      if constexpr (std::is_same_v<M, SimBool>) {
        std::uint64_t bit = member ? 1 : 0;
        stream.SerializeBits(bit, 1);
        member = SimBool::From((bit & 1U) != 0);
      } else {
        SerializeValue(stream, member);
      }
    });
  }

  // True when every enumeration holds one of its members.
  [[nodiscard]] bool IsValid() const noexcept;

  [[nodiscard]] std::vector<std::uint8_t> ToByteArray() const;
  // nullopt (logged) for bytes that are too short or hold an unknown enumeration value.
  [[nodiscard]] static std::optional<RuntimePlayer> FromByteArray(std::span<const std::uint8_t> bytes);

  friend constexpr bool operator==(const RuntimePlayer&, const RuntimePlayer&) noexcept = default;
};

static_assert(sizeof(RuntimePlayer) == 40);

}  // namespace Sim
