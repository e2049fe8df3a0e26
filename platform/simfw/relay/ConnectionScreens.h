#pragma once
// The simulation framework's connection screens, as one small state machine that the application
// hosts: the room screen, the connect screen (a region of the settings' list), the connecting screen
// (joins or creates the room the listener names once connected, then starts the match) and the
// in-game screen (runs the match). It owns the relay client, the running game and its runner, so
// the game it runs is the running one (SimRunner::Default).
//
// What leaves it goes through ConnectionScreenListener, which the client maps onto its own bus:
// - the connection drops while connecting, for any cause but the client's own Disconnect:
//   OnConnectDropped (the connect screen shows first, so the listener may connect again at once);
// - the connection drops in game by the client's own Disconnect or Leave: OnLeftRoom;
// - it drops in game for any other cause (the relay went away, hung or refused): the verified frame
//   is kept for KeptSnapshotMicros for a rejoin of the same match, then OnLinkLost;
// after either in-game call the game and its runner are shut down and the connect screen shows.
// A join within the keep time to the same region and room offers the kept frame to the relay, which
// lets the client start from it when it still holds the ticks after it.
//
// Main thread only: every operation and every listener call.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/simfw/relay/RelayClient.h"
#include "platform/simfw/session/SimGame.h"
#include "platform/simfw/session/SimRunner.h"

namespace simfw::relay {

enum class ConnectionScreen : std::uint8_t { kRoom, kConnect, kConnecting, kInGame };
[[nodiscard]] const char* ToString(ConnectionScreen screen) noexcept;

struct RelayRegion {
  std::string name;
  RelayEndpoint endpoint;
};

// A match's session: its settings and game definition (built for the room's settings).
struct SimMatchSetup {
  SimSessionConfig config;
  std::unique_ptr<SimGameDefinition> definition;
};

class ConnectionScreenListener {
 public:
  virtual ~ConnectionScreenListener() = default;
  // The room the connecting screen joins or creates.
  [[nodiscard]] virtual std::string RoomName() = 0;
  // The session of a room's match from the room's settings and player count; none (logged) when
  // they make none, and the join is given up.
  [[nodiscard]] virtual std::optional<SimMatchSetup> MakeMatch(std::span<const std::uint8_t> settings,
                                                               int roomPlayers) = 0;
  virtual void OnConnectDropped(DisconnectCause /*cause*/) {}
  virtual void OnLeftRoom() {}
  virtual void OnLinkLost(DisconnectCause /*cause*/) {}
};

struct ConnectionSettings {
  std::vector<RelayRegion> regions;
  int localPlayers = 1;
  std::vector<int> wantedSlots;  // the slots to ask for (e.g. those of a match left earlier)
  // A room this client creates: its players, its first tick (the sessions' rollback window) and its
  // match settings, handed to every joiner.
  int roomPlayers = 2;
  std::int32_t firstTick = 8;
  std::vector<std::uint8_t> roomSettings;
  RelayClientConfig client;
  std::int64_t keptSnapshotMicros = 20'000'000;
  // How the relay is reached (default: TCP); microseconds of a steady clock (default: steady_clock).
  std::function<std::unique_ptr<RelayTransport>()> transport;
  std::function<std::int64_t()> clock;
};

// A verified frame kept after a link was lost in game.
struct KeptSnapshot {
  int region = -1;
  std::string room;
  std::uint64_t match = 0;
  std::int32_t tick = 0;
  std::vector<std::uint8_t> bytes;
  std::int64_t until = 0;
};

class ConnectionScreens {
 public:
  ConnectionScreens(ConnectionSettings settings, ConnectionScreenListener& listener);
  ~ConnectionScreens();
  ConnectionScreens(const ConnectionScreens&) = delete;
  ConnectionScreens& operator=(const ConnectionScreens&) = delete;

  // Room screen: shows it and clears its pending room state (a refusal text of the last join).
  void ResumeRoom();
  // Connect screen: builds the relay client and connects to the region at `regionIndex`; false
  // (logged) for an index outside the list or while connecting or in game.
  bool Connect(int regionIndex);
  // Connecting screen: disconnects the relay client by the client's own wish (any screen).
  void Disconnect();
  // In-game screen: leaves the match by the client's own wish.
  void Leave();
  // Once per frame: takes what the relay sent, moves between the screens, and runs the match by
  // `elapsedMicros` of simulated time.
  void Update(std::int64_t elapsedMicros);

  [[nodiscard]] ConnectionScreen Screen() const noexcept { return screen_; }
  [[nodiscard]] bool HasRelayClient() const noexcept { return client_ != nullptr; }
  [[nodiscard]] RelayClient* Client() noexcept { return client_.get(); }
  [[nodiscard]] SimGame* Game() noexcept { return game_.get(); }
  [[nodiscard]] SimRunner* Runner() noexcept { return runner_.get(); }
  [[nodiscard]] const KeptSnapshot* Kept() const noexcept { return kept_ ? &*kept_ : nullptr; }
  [[nodiscard]] const std::string& RefusalText() const noexcept { return refusal_; }

 private:
  void UpdateConnecting(std::int64_t now);
  void UpdateInGame(std::int64_t now, std::int64_t elapsedMicros);
  bool StartMatch();
  void ShutDown();

  ConnectionSettings settings_;
  ConnectionScreenListener& listener_;
  ConnectionScreen screen_ = ConnectionScreen::kConnect;
  int region_ = -1;
  std::string room_;
  bool joinSent_ = false;
  std::string refusal_;
  std::optional<KeptSnapshot> kept_;
  // Destroyed in reverse: the runner before its game, the game before the client it talks through.
  std::unique_ptr<RelayClient> client_;
  std::unique_ptr<SimGame> game_;
  std::unique_ptr<SimRunner> runner_;
};

}  // namespace simfw::relay
