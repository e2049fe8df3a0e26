#include "platform/simfw/session/LocalRelay.h"

#include <algorithm>
#include <cassert>

#include <spdlog/spdlog.h>

namespace simfw {

LocalRelay::LocalRelay(const LocalRelayConfig& config)
    : config_(config), ring_(config.windowTicks), owner_(kMaxPlayers, -1), confirmedTick_(config.firstTick) {
  assert(config.playerCount >= 1 && config.playerCount <= kMaxPlayers && config.windowTicks > 0);
}

int LocalRelay::Join(std::span<const int> slots, int delayTicks) {
  for (int slot : slots) {
    if (slot < 0 || slot >= config_.playerCount || owner_[static_cast<std::size_t>(slot)] >= 0) {
      spdlog::error("relay: slot {} is taken or outside the {} players", slot, config_.playerCount);
      return -1;
    }
  }
  const int id = static_cast<int>(clients_.size());
  for (int slot : slots) owner_[static_cast<std::size_t>(slot)] = id;
  clients_.push_back(Client{{slots.begin(), slots.end()}, std::max(0, delayTicks), false, confirmedTick_ + 1});
  return id;
}

LocalRelay::Client& LocalRelay::ClientAt(int client) noexcept {
  assert(client >= 0 && static_cast<std::size_t>(client) < clients_.size() && "not a client of this relay");
  return clients_[static_cast<std::size_t>(client)];
}

void LocalRelay::Leave(int client) {
  ClientAt(client).left = true;
  Confirm();
}

std::uint32_t LocalRelay::ExpectedMask() const noexcept {
  std::uint32_t mask = 0;
  for (int slot = 0; slot < config_.playerCount; ++slot) {
    const int owner = owner_[static_cast<std::size_t>(slot)];
    if (owner >= 0 && !clients_[static_cast<std::size_t>(owner)].left) mask |= 1U << slot;
  }
  return mask;
}

bool LocalRelay::Submit(int client, int slot, std::int32_t tick, const SlotTickData& data) {
  if (slot < 0 || slot >= config_.playerCount || owner_[static_cast<std::size_t>(slot)] != client) {
    spdlog::error("relay: client {} does not own slot {}", client, slot);
    return false;
  }
  std::int32_t oldestUndelivered = confirmedTick_ + 1;
  for (const Client& c : clients_) {
    if (!c.left) oldestUndelivered = std::min(oldestUndelivered, c.nextDelivery);
  }
  if (tick <= confirmedTick_ || tick >= oldestUndelivered + static_cast<std::int32_t>(ring_.size())) {
    spdlog::error("relay: tick {} for slot {} is outside the open window", tick, slot);
    return false;
  }
  Pending& pending = ring_[static_cast<std::size_t>(tick) % ring_.size()];
  if (pending.tick != tick) {
    pending.tick = tick;
    pending.submitted = 0;
    pending.input = TickInput{};
    pending.input.tick = tick;
  }
  SlotTickData& stored = pending.input.slots[slot];
  stored = data;
  stored.flags |= kSlotConnected;
  pending.submitted |= 1U << slot;
  Confirm();
  return true;
}

void LocalRelay::Confirm() noexcept {
  const std::uint32_t expected = ExpectedMask();
  if (expected == 0) return;
  for (;;) {
    const std::int32_t next = confirmedTick_ + 1;
    Pending& pending = ring_[static_cast<std::size_t>(next) % ring_.size()];
    if (pending.tick != next || (pending.submitted & expected) != expected) return;
    for (int slot = 0; slot < kMaxPlayers; ++slot) {
      // Data of a slot whose client left (or never came) does not count.
      if ((expected & (1U << slot)) == 0) pending.input.slots[slot] = SlotTickData{};
    }
    confirmedTick_ = next;
  }
}

bool LocalRelay::Poll(int client, std::int32_t clientTick, TickInput& out) {
  Client& c = ClientAt(client);
  const std::int32_t tick = c.nextDelivery;
  if (c.left || tick > confirmedTick_ || tick + c.delay > clientTick) return false;
  out = ring_[static_cast<std::size_t>(tick) % ring_.size()].input;
  ++c.nextDelivery;
  return true;
}

}  // namespace simfw
