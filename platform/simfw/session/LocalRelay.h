#pragma once
// An in-process relay (a RelayLink over one RelayRoom): collects every taking-part slot's data for
// each tick from the clients (each a session with one or more local slots) and confirms a tick once
// all of them are in.
// A slot without a client, or whose client has left, is confirmed as disconnected with no input. Each
// client sees a confirmed tick only `delayTicks` after it (measured on the client's own tick), which
// is how tests inject input delay. Storage is fixed when the relay is made; single-threaded.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/simfw/session/RelayLink.h"
#include "platform/simfw/session/RelayRoom.h"
#include "platform/simfw/session/TickInput.h"

namespace simfw {

struct LocalRelayConfig {
  int playerCount = 1;              // slots 0..playerCount-1 take part
  std::int32_t firstTick = 8;       // the sessions' initial frame tick (their rollback window)
  std::uint32_t windowTicks = 256;  // most ticks kept between submission and delivery
};

class LocalRelay final : public RelayLink {
 public:
  explicit LocalRelay(const LocalRelayConfig& config);

  // Registers a client for the given slots; returns its id. A slot owned by a client that has not
  // left is refused (-1).
  int Join(std::span<const int> slots, int delayTicks) override;
  // The client leaves: its slots count as disconnected from the first tick not yet confirmed. Leave
  // and Poll take only ids that Join returned.
  void Leave(int client) override;
  // A client's data for one of its slots and ticks; false (logged) for a foreign slot, a tick
  // already confirmed or beyond the window.
  bool Submit(int client, int slot, std::int32_t tick, const SlotTickData& data) override;
  // The next confirmed tick for the client once its delay has passed at `clientTick`; false if none.
  bool Poll(int client, std::int32_t clientTick, TickInput& out) override;

  [[nodiscard]] int PlayerCount() const noexcept { return room_.PlayerCount(); }
  [[nodiscard]] std::int32_t ConfirmedTick() const noexcept { return room_.ConfirmedTick(); }

 private:
  struct Client {
    int delay = 0;
    bool left = false;
    std::int32_t nextDelivery = 0;  // next tick to hand out
  };
  [[nodiscard]] Client& ClientAt(int client) noexcept;

  LocalRelayConfig config_;
  RelayRoom room_;
  std::vector<Client> clients_;
};

}  // namespace simfw
