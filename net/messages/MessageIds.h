#pragma once
// The binding between command ids and message classes: an id's member name in MsgType.Enums
// (lobby) or BattleMsgType.Enums (battle) is the name of the class its envelope data holds.
#include <cstdint>

#include <google/protobuf/descriptor.h>

namespace Corvane {

class MessageIds {
 public:
  // The Msg class that a lobby id names; nullptr for ids without a class and for unknown ids.
  [[nodiscard]] static const google::protobuf::Descriptor* Lobby(int32_t commandId) noexcept;
  // The BattleMsg class that a battle id names; nullptr for ids without a class and unknown ids.
  [[nodiscard]] static const google::protobuf::Descriptor* Battle(int32_t commandId) noexcept;
};

}  // namespace Corvane
