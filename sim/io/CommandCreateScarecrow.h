#pragma once
// A dummy role for tests, created at `createPos` (world units) for the slot `playerRef`. It is not
// placed on a spawn marker, never given the ball and gets no per-slot timers.
#include <cstdint>
#include <tuple>

#include "platform/simfw/session/SimCommand.h"
#include "sim/record/Enums.h"
#include "sim/record/Record.h"

namespace Sim {

class CommandCreateScarecrow final : public simfw::SimCommand {
 public:
  static constexpr std::string_view kTemplatePath = "Resources/DB/Prefabs/Entity/Scarecrow|EntityPrototype";

  SimVector3 createPos;
  PlayerSlot playerRef;
  std::int32_t playerId = 0;
  TeamFlag teamFlag = TeamFlag::None;
  std::int32_t teamIndex = 0;
  RoleTypeEnum roleTypeEnum = RoleTypeEnum::FootBall;
  RoleStandPositionEnum roleStandPositionEnum = RoleStandPositionEnum::None;

  static constexpr auto Fields() {
    return std::make_tuple(
        F("createPos", &CommandCreateScarecrow::createPos),
        F("playerRef", &CommandCreateScarecrow::playerRef), F("playerId", &CommandCreateScarecrow::playerId),
        F("teamFlag", &CommandCreateScarecrow::teamFlag), F("teamIndex", &CommandCreateScarecrow::teamIndex),
        F("roleTypeEnum", &CommandCreateScarecrow::roleTypeEnum),
        F("roleStandPositionEnum", &CommandCreateScarecrow::roleStandPositionEnum));
  }

  void Serialize(simfw::SimBitStream& stream) override {
    ForEachField(*this, [&](std::string_view, auto& member) { SerializeValue(stream, member); });
  }
  [[nodiscard]] bool IsValid() const override;
  // Creates and registers the dummy (a slot already in the player dictionary keeps its entry; the
  // dummy is then not registered).
  void Execute(simfw::Frame& frame) override;
};

}  // namespace Sim
