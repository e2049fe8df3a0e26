/*
 * Runs a relay room inside the process and hands its confirmed ticks to each client in order.
 * Clients submit slot data to the room, which confirms ticks; each client's own delivery position
 * decides what Poll returns next and how far ahead submissions may go.
 */
#include "platform/simfw/session/LocalRelay.h"

#include <algorithm>
#include <cassert>

#include <spdlog/spdlog.h>

namespace simfw {

LocalRelay::LocalRelay(const LocalRelayConfig& config)
    : config_(config),
      room_({.playerCount = config.playerCount,
             .firstTick = config.firstTick,
             .windowTicks = config.windowTicks,
             .historyTicks = config.windowTicks}) {}

int LocalRelay::Join(std::span<const int> slots, int delayTicks) {
  // The id is the index in clients_, so the client is added only after the room grants its slots.
  const int id = static_cast<int>(clients_.size());
  const std::int32_t next = room_.ConfirmedTick() + 1;
  if (!room_.Claim(id, slots, next)) return -1;
  clients_.push_back(Client{std::max(0, delayTicks), false, next});
  return id;
}

LocalRelay::Client& LocalRelay::ClientAt(int client) noexcept {
  assert(client >= 0 && static_cast<std::size_t>(client) < clients_.size() && "not a client of this relay");
  return clients_[static_cast<std::size_t>(client)];
}

void LocalRelay::Leave(int client) {
  // The entry stays, keeping other ids valid, but no longer holds the window back.
  ClientAt(client).left = true;
  room_.Release(client);
}

bool LocalRelay::Submit(int client, int slot, std::int32_t tick, const SlotTickData& data) {
  // A tick is kept until every client has been handed it, so submissions stay within the window of
  // the slowest client's deliveries.
  std::int32_t oldestUndelivered = room_.ConfirmedTick() + 1;
  for (const Client& c : clients_) {
    if (!c.left) oldestUndelivered = std::min(oldestUndelivered, c.nextDelivery);
  }
  // With a window of 256 and tick 8 the oldest undelivered, ticks up to 263 pass and 264 is
  // refused.
  if (tick >= oldestUndelivered + static_cast<std::int32_t>(config_.windowTicks)) {
    spdlog::error("relay: tick {} for slot {} is outside the open window", tick, slot);
    return false;
  }
  switch (room_.Submit(client, slot, tick, data)) {
    case RelaySubmit::kAccepted:
    case RelaySubmit::kDuplicate:
      return true;
    case RelaySubmit::kLate:
      spdlog::error("relay: tick {} for slot {} is confirmed already", tick, slot);
      return false;
    case RelaySubmit::kRefused:
      return false;
  }
  return false;
}

bool LocalRelay::Poll(int client, std::int32_t clientTick, TickInput& out) {
  Client& c = ClientAt(client);
  const std::int32_t tick = c.nextDelivery;
  // With a delay of 3, tick 10 is handed out once the client reaches tick 13.
  if (c.left || tick > room_.ConfirmedTick() || tick + c.delay > clientTick) return false;
  const TickInput* confirmed = room_.Confirmed(tick);
  assert(confirmed != nullptr && "the window keeps every undelivered tick");
  CopyPlayerSlots(out, *confirmed, room_.PlayerCount());
  ++c.nextDelivery;
  return true;
}

}  // namespace simfw
