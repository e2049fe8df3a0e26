#pragma once
// A whole match played headless over the relay service: this process's players are seeded bots
// (sim/bots) in one session, joined to a room through the connection screens as the client joins
// one. The room's creator sets the match (seed, half length, team sizes) for everybody who joins.
// The story goes to stdout (goals, half time, the result, the final checksum, or the lost link with
// its cause), each verified tick's checksum to a file when asked. The process's battle scene shows
// the match with the role and ball views (match/HeadlessBattleScene.h), checked after every step
// that moved the match on; the views' summary closes the story. With a dummy plan (in debug mode)
// the debug manager adds and removes dummy roles beside this process's first player and the story
// tells when each joins and leaves. Main thread only.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "devtools/DummyRolePlan.h"
#include "platform/simfw/relay/RelayClient.h"

namespace app {

struct NetworkMatchOptions {
  simfw::relay::RelayEndpoint relay{"127.0.0.1", 7350};
  std::string region = "local";
  std::string room = "match";
  int localPlayers = 1;
  std::vector<int> slots;  // the slots to ask for; any free ones when empty
  // The match of a room this peer creates.
  int redPlayers = 1;
  int bluePlayers = 1;
  std::uint64_t seed = 1;
  std::optional<std::int64_t> halfSeconds;  // the match data's when unset
  int ticksPerSecond = 0;                   // pace; 0: as fast as the relay confirms
  std::int64_t timeoutMillis = 5000;        // a relay silent this long is lost
  std::filesystem::path checksums;          // "tick checksum" per verified tick
  int emptySeats = 0;  // this process's last local slots that take no player (room for dummies)
  std::optional<DevTools::DummyRolePlan> dummies;
};

enum class NetworkMatchEnd {
  kGameOver,
  kLinkLost,        // the connection dropped during the match (10006)
  kConnectDropped,  // it dropped while connecting (10005)
  kBadOptions,
};

struct NetworkMatchResult {
  NetworkMatchEnd end = NetworkMatchEnd::kBadOptions;
  simfw::relay::DisconnectCause cause = simfw::relay::DisconnectCause::kNone;
  std::int32_t tick = 0;  // of the last verified frame
  std::uint64_t checksum = 0;
  std::int32_t redScore = 0;
  std::int32_t blueScore = 0;
};

[[nodiscard]] NetworkMatchResult RunNetworkMatch(const NetworkMatchOptions& options);

}  // namespace app
