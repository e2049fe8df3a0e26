#pragma once
// Stores the role of `bePreventPlayerId` in the PlayerState of the role of `playerId`. Declared and
// dispatched, but not registered: no client can send it.
#include <cstdint>
#include <tuple>

#include "platform/simfw/session/SimCommand.h"
#include "sim/record/Record.h"

namespace Sim {

class CommandSendDataPassBallStopCheck final : public simfw::SimCommand {
 public:
  std::int32_t playerId = 0;
  std::int32_t bePreventPlayerId = 0;

  static constexpr auto Fields() {
    return std::make_tuple(F("playerId", &CommandSendDataPassBallStopCheck::playerId),
                           F("bePreventPlayerId", &CommandSendDataPassBallStopCheck::bePreventPlayerId));
  }

  void Serialize(simfw::SimBitStream& stream) override {
    ForEachField(*this, [&](std::string_view, auto& member) { SerializeValue(stream, member); });
  }
  void Execute(simfw::Frame& frame) override;
};

}  // namespace Sim
