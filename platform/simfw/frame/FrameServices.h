#pragma once
// What a frame reaches outside its arena while a tick is simulated: the session's systems (signal
// receivers), the tick's event collector, the asset database and the tick's decoded commands and
// connection bits. Owned by the session; never part of the rollback state.
#include "platform/simfw/frame/BitSet.h"
#include "platform/simfw/frame/FrameGlobals.h"

namespace simfw {

class AssetDatabase;
class EventCollector;
class SimCommand;
class SystemList;

struct TickContext {
  const SimCommand* commands[kMaxPlayers]{};
  BitSet20 connected;  // slots connected according to this tick's input
};

struct FrameServices {
  SystemList* systems = nullptr;
  EventCollector* events = nullptr;
  const AssetDatabase* assets = nullptr;
  TickContext* tick = nullptr;
};

}  // namespace simfw
