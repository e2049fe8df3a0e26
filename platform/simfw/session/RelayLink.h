#pragma once
// What a session needs of its relay: to take part with its local slots, to send each local slot's data
// for a tick (the encoded input, an optional command and optional join data, all as bytes in a
// SlotTickData), to receive the confirmed ticks in order, and to hand its verified frame to a peer
// that joins a running match. What crosses it is plain data that points into no frame, so a relay in
// another process implements it by copying these records to and from a socket. The in-process
// LocalRelay implements it for tests and the headless match; RelayClient (platform/simfw/relay) for
// the relay service. Called from the session's thread only.
#include <cstdint>
#include <span>

#include "platform/simfw/session/TickInput.h"

namespace simfw {

class RelayLink {
 public:
  virtual ~RelayLink() = default;

  // Takes part with `slots` (0-based), each confirmed tick becoming visible `delayTicks` after it
  // (measured on the client's own tick); returns the client's id, or -1 (logged) when refused.
  virtual int Join(std::span<const int> slots, int delayTicks) = 0;
  // The client leaves: its slots count as disconnected from the first tick not yet confirmed.
  virtual void Leave(int client) = 0;
  // A client's data for one of its slots and a tick; false (logged) when the relay refuses it.
  virtual bool Submit(int client, int slot, std::int32_t tick, const SlotTickData& data) = 0;
  // The next confirmed tick for the client once it is due at `clientTick`; false if none is.
  virtual bool Poll(int client, std::int32_t clientTick, TickInput& out) = 0;

  // True once for each time a peer joining late asked for this client's verified frame (a relay
  // without late joins never asks).
  virtual bool TakeSnapshotRequest(int /*client*/) { return false; }
  // The answer to that request: the FrameSnapshot bytes of the client's verified frame.
  virtual void SendSnapshot(int /*client*/, std::int32_t /*tick*/,
                            std::span<const std::uint8_t> /*snapshot*/) {}
};

}  // namespace simfw
