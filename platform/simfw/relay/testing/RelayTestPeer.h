#pragma once
// A client of the relay service for tests and benchmarks: a RelayClient over any transport and, once
// the room lets it start, a toy match session that plays seeded input, sends join data on start and
// rejoin, and records the checksum of every verified tick.
#include <cstdint>
#include <map>
#include <memory>

#include "platform/simfw/relay/RelayClient.h"
#include "platform/simfw/session/SimGame.h"
#include "platform/simfw/testing/ToyGame.h"

namespace simfw::relay {

// The room a toy peer asks for: `players` in all, `local` of them here.
[[nodiscard]] JoinRoom ToyRoom(int players, int local = 1, std::vector<int> wanted = {});

class RelayTestPeer final : public SimCallbackListener {
 public:
  RelayTestPeer(std::unique_ptr<RelayTransport> transport, const RelayClientConfig& config = {});
  ~RelayTestPeer() override;

  void Connect(const RelayEndpoint& endpoint, std::int64_t now, const JoinRoom& request);
  // Updates the client and, once it may, starts the match; then steps it once.
  void Tick(std::int64_t now);

  [[nodiscard]] RelayClient& Client() noexcept { return client_; }
  [[nodiscard]] SimGame* Game() noexcept { return game_.get(); }
  [[nodiscard]] const std::map<std::int32_t, std::uint64_t>& Checksums() const noexcept { return checksums_; }
  [[nodiscard]] bool Resynced() const noexcept { return resynced_; }
  [[nodiscard]] std::int32_t VerifiedTick() const noexcept { return game_ ? game_->VerifiedTick() : -1; }

  void OnGameStart(SimGame& game) override;
  void OnGameResync(SimGame& game) override;
  void OnTickVerified(SimGame& game, const Frame& frame) override;

 private:
  toy::ToyAssets assets_;
  RelayClient client_;
  std::unique_ptr<SimGame> game_;
  std::map<std::int32_t, std::uint64_t> checksums_;
  bool resynced_ = false;
};

// How many ticks two peers both verified, and whether their checksums agree on every one of them.
struct Agreement {
  int common = 0;
  int differing = 0;
};
[[nodiscard]] Agreement Compare(const RelayTestPeer& a, const RelayTestPeer& b);

}  // namespace simfw::relay
