#pragma once
// Removes the slot `playerRef` from the player dictionary (the entity stays in the frame). A role
// that holds the ball lets it go first, so the ball is never left owned by a role no rule sees.
#include <tuple>

#include "platform/simfw/session/SimCommand.h"
#include "sim/record/Record.h"

namespace Sim {

class CommandDestoryScarecrow final : public simfw::SimCommand {
 public:
  PlayerSlot playerRef;

  static constexpr auto Fields() {
    return std::make_tuple(F("playerRef", &CommandDestoryScarecrow::playerRef));
  }

  void Serialize(simfw::SimBitStream& stream) override { SerializeValue(stream, playerRef); }
  void Execute(simfw::Frame& frame) override;
};

}  // namespace Sim
