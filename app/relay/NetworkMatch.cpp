/*
 * Plays this process's seats of a relayed match and returns how it ended. RunNetworkMatch checks
 * the options, sets up the engine, battle scene, Peer and connection screens, then updates the
 * screens until Peer has recorded an end. Peer works in callbacks: it builds the match from the
 * room's settings, answers input polls with bot input, sends join data and notes each verified
 * tick's checksum. At game over it leaves the room, and OnLeftRoom sets the end that stops the
 * loop.
 */
#include "app/relay/NetworkMatch.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include <spdlog/spdlog.h>

#include "devtools/DummyRoleStage.h"
#include "match/HeadlessBattleScene.h"
#include "match/MatchRoom.h"
#include "platform/engine/Engine.h"
#include "platform/simfw/relay/ConnectionScreens.h"
#include "sim/bots/HeadlessPlayer.h"
#include "sim/bots/TeamJoinData.h"
#include "sim/io/Events.h"
#include "sim/io/HeldInput.h"
#include "sim/match/GameManager.h"
#include "sim/setup/MatchData.h"

namespace app {

namespace {

using simfw::relay::DisconnectCause;

// The steady clock never goes back, so the loop's time differences cannot turn negative when the
// system time is changed.
std::int64_t NowMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The raw time has 16 fraction bits, and the shift drops them: raw 4,915,200 is 75 seconds and
// prints as 01:15.
std::string Clock(const simfw::Frame& frame) {
  const std::int64_t seconds = frame.ElapsedTime().raw >> 16;
  return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
}

// This process's side of the match: the screens' listener, registered for the running game.
class Peer final : public simfw::relay::ConnectionScreenListener, public simfw::SimCallbackListener {
 public:
  explicit Peer(const NetworkMatchOptions& options) : options_(options) {
    if (options.dummies) scene_.emplace();
    if (!options.checksums.empty()) {
      checksums_ = std::fopen(options.checksums.c_str(), "w");
      // The match goes on without the file, since each later use tests the pointer.
      if (checksums_ == nullptr) spdlog::error("cannot write {}", options.checksums.string());
    }
    Register();
    auto& callbacks = simfw::SimCallbackBus::Running();
    callbacks.SetRepeatPolicy<Sim::Input>(&Sim::HeldInput);
    callbacks.Subscribe(this, [this](simfw::InputPollCallback& poll) {
      // A poll without an attached screen or a running game is left unanswered, because the bot
      // needs a frame to decide from.
      const simfw::SimGame* game = screens_ == nullptr ? nullptr : screens_->Game();
      if (game == nullptr) return;
      poll.SetInput(Sim::Bots::HeadlessPlayerInput(game->LatestFrame(), match_.seed, poll.Tick(), poll.Player()),
                    simfw::kInputRepeatable);
    });
    auto& events = simfw::SimEventBus::Running();
    events.Subscribe<Sim::EventComeInGoal>(this, [this](const Sim::EventComeInGoal& e) {
      std::printf("[%s] goal for %s: scorer %d\n", Clock(screens_->Game()->VerifiedFrame()).c_str(),
                  e.teamFlag == static_cast<std::int32_t>(Sim::TeamFlag::RedTeam) ? "red" : "blue", e.playerId);
    });
    events.Subscribe<Sim::EventHalfOver>(this, [this](const Sim::EventHalfOver& e) {
      std::printf("[%s] half time: red %d - %d blue\n", Clock(screens_->Game()->VerifiedFrame()).c_str(), e.redScore,
                  e.blueScore);
    });
  }
  // The subscribed lambdas capture this object, so both buses must drop them before it is gone.
  ~Peer() override {
    simfw::SimCallbackBus::Running().Unsubscribe(this);
    simfw::SimEventBus::Running().UnsubscribeAll(this);
    if (checksums_ != nullptr) std::fclose(checksums_);
  }
  // A copy would share the checksum file and close it twice, and the subscriptions would still
  // point at the original.
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;

  void Attach(simfw::relay::ConnectionScreens& screens, Match::HeadlessBattleScene& battle) {
    screens_ = &screens;
    battle_ = &battle;
  }
  [[nodiscard]] std::optional<NetworkMatchEnd> End() const noexcept { return end_; }
  [[nodiscard]] DisconnectCause Cause() const noexcept { return cause_; }
  [[nodiscard]] const NetworkMatchResult& Last() const noexcept { return last_; }

  // ConnectionScreenListener
  std::string RoomName() override { return options_.room; }
  // The seed and team sizes used later for bot input and join data come from the room's settings
  // as the maker read them, not from this process's options. When the settings cannot be made into
  // a match, match_ keeps its former value.
  std::optional<simfw::relay::SimMatchSetup> MakeMatch(std::span<const std::uint8_t> settings, int roomPlayers) override {
    auto setup = maker_.Make(settings, roomPlayers);
    if (!setup) return std::nullopt;
    match_ = maker_.Last();
    std::printf("room '%s': red %d v blue %d, seed %llu\n", options_.room.c_str(), match_.red, match_.blue,
                static_cast<unsigned long long>(match_.seed));
    return setup;
  }
  void OnConnectDropped(DisconnectCause cause) override { Ended(NetworkMatchEnd::kConnectDropped, cause, "10005"); }
  void OnLinkLost(DisconnectCause cause) override { Ended(NetworkMatchEnd::kLinkLost, cause, "10006"); }
  // The only leave requested here follows game over, so it counts as a finished match and sets no
  // disconnect cause.
  void OnLeftRoom() override { end_ = NetworkMatchEnd::kGameOver; }

  // SimCallbackListener
  void OnGameStart(simfw::SimGame& game) override {
    SendJoinData(game, false);
    // Built once, for the first local slot: another start keeps the existing stage. scene_ is
    // there only when dummies were asked for, so the options' value is present as well.
    if (scene_ && !dummies_) dummies_.emplace(game.GetLocalPlayers()[0], *options_.dummies);
  }
  void OnGameResync(simfw::SimGame& game) override {
    std::printf("rejoined the match at tick %d\n", game.VerifiedTick());
    // After a rejoin the same join data goes out again, this time with gameResync set.
    SendJoinData(game, true);
  }
  void OnTickVerified(simfw::SimGame& game, const simfw::Frame& frame) override {
    if (dummies_) dummies_->OnTickVerified(game, frame);
    // Updated at each verified tick, so a match cut short by a lost link still reports the last
    // tick and checksum it reached. The scores are filled in only at game over.
    last_.tick = frame.Tick();
    last_.checksum = frame.Checksum();
    if (checksums_ != nullptr) {
      std::fprintf(checksums_, "%d %016llx\n", last_.tick, static_cast<unsigned long long>(last_.checksum));
      std::fflush(checksums_);  // a killed peer leaves every tick it verified
    }
    const auto* manager = frame.GetSingleton<Sim::GameManager>();
    // gameOver_ limits the printing and the leaving to the first verified tick that shows the
    // flag.
    if (manager != nullptr && manager->gameOver && !gameOver_) {
      gameOver_ = true;
      last_.redScore = manager->redScore;
      last_.blueScore = manager->blueScore;
      std::printf("[%s] game over: red %d - %d blue\n", Clock(frame).c_str(), manager->redScore, manager->blueScore);
      // Leaving ends the link at once, so the game-over tick is the last one verified here, as on
      // every other peer.
      screens_->Leave();
    }
  }

 private:
  void SendJoinData(simfw::SimGame& game, bool resync) {
    const auto local = game.GetLocalPlayers();
    // The last emptySeats local slots send nothing: with 3 local players and 1 empty seat, the
    // first two send join data. Valid keeps emptySeats below localPlayers, so the count stays
    // above zero.
    for (int slot : local.first(local.size() - static_cast<std::size_t>(options_.emptySeats))) {
      Sim::RuntimePlayer player = Sim::Bots::JoinDataForTeams(slot, match_.red);
      player.gameResync = simfw::SimBool::From(resync);
      game.SendPlayerData(slot, player);
      // The battle scene's local player is this process's first.
      if (slot == game.GetLocalPlayers().front() && battle_ != nullptr)
        battle_->SetLocalPlayer(Match::IdentityOf(player));
    }
  }
  // Only records the outcome; the loop in RunNetworkMatch sees it through End after the current
  // update.
  void Ended(NetworkMatchEnd end, DisconnectCause cause, const char* id) {
    end_ = end;
    cause_ = cause;
    std::printf("link lost (%s): %s\n", id, simfw::relay::ToString(cause));
  }

  NetworkMatchOptions options_;
  simfw::relay::ConnectionScreens* screens_ = nullptr;
  Match::HeadlessBattleScene* battle_ = nullptr;
  Match::MatchMaker maker_;  // keeps the running match's assets
  Match::RoomMatch match_;
  std::FILE* checksums_ = nullptr;
  bool gameOver_ = false;
  std::optional<NetworkMatchEnd> end_;
  DisconnectCause cause_ = DisconnectCause::kNone;
  NetworkMatchResult last_;
  // Declared before dummies_ and so destroyed after it, which keeps the engine alive for as long
  // as the stage exists.
  std::optional<engine::Engine> scene_;  // of the dummy stage
  std::optional<DevTools::DummyRoleStage> dummies_;
};

bool Valid(const NetworkMatchOptions& o) {
  const int players = o.redPlayers + o.bluePlayers;
  if (o.redPlayers < 0 || o.bluePlayers < 0 || players < 1 || players > Sim::kMaxPlayerSlots ||
      o.redPlayers > Sim::MatchData::kSpawnMarkersPerSide || o.bluePlayers > Sim::MatchData::kSpawnMarkersPerSide) {
    spdlog::error("team sizes {} + {}: 1 to {} per side", o.redPlayers, o.bluePlayers, Sim::MatchData::kSpawnMarkersPerSide);
    return false;
  }
  // The slot list is either empty or names one slot per local player: 2 local players with 3 slots
  // given is refused.
  if (o.localPlayers < 1 || o.localPlayers > players || (!o.slots.empty() && static_cast<int>(o.slots.size()) != o.localPlayers)) {
    spdlog::error("{} local players in a match of {} (slots given: {})", o.localPlayers, players, o.slots.size());
    return false;
  }
  if (o.emptySeats < 0 || o.emptySeats >= o.localPlayers) {
    spdlog::error("{} empty seats: fewer than the {} local players", o.emptySeats, o.localPlayers);
    return false;
  }
  return true;
}

}  // namespace

NetworkMatchResult RunNetworkMatch(const NetworkMatchOptions& options) {
  NetworkMatchResult result;
  // Bad options return the default result before an engine or a connection is made.
  if (!Valid(options)) return result;
  // With line buffering each finished line leaves at once, even into a pipe or file.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);

  // The battle scene shows the match with its role and ball views, one engine frame per step that
  // moved the match on.
  engine::Engine engine;
  (void)Match::HeadlessBattleScene::StartScripts();
  Match::HeadlessBattleScene battle;
  int viewBreaches = 0;
  // Made before the screens, which take it as their listener, and so destroyed after them.
  Peer peer(options);
  simfw::relay::ConnectionSettings settings;
  settings.regions = {{options.region, options.relay}};
  settings.localPlayers = options.localPlayers;
  settings.wantedSlots = options.slots;
  // A half length of -1 stands for one not given. The narrowing casts lose nothing, as Valid has
  // bounded both team sizes.
  Match::RoomMatch{options.seed, options.halfSeconds.value_or(-1), static_cast<std::uint8_t>(options.redPlayers),
                   static_cast<std::uint8_t>(options.bluePlayers)}
      .ApplyTo(settings);
  settings.client.timeoutMicros = options.timeoutMillis * 1000;
  simfw::relay::ConnectionScreens screens(std::move(settings), peer);
  // Must come before connecting, because Peer's callbacks reach the game through this pointer.
  peer.Attach(screens, battle);
  screens.ResumeRoom();
  screens.Connect(0);

  // Simulated time handed to the runner: the pace's share of real time, or four ticks a pass
  // (the runner's most) when running as fast as the relay confirms.
  constexpr std::int64_t kTickMicros = 1'000'000 / 30 + 1;
  std::int64_t last = NowMicros();
  while (!peer.End()) {
    const std::int64_t now = NowMicros();
    // The + 1 rounds a tick of 33,333.3 microseconds up to 33,334, so four of them cover four
    // whole ticks. With a pace, real time is scaled by its ratio to 30: at 60 ticks per second,
    // 10,000 real microseconds count as 20,000.
    const std::int64_t simulated = options.ticksPerSecond == 0 ? 4 * kTickMicros : (now - last) * options.ticksPerSecond / 30;
    last = now;
    const simfw::SimGame* game = screens.Game();
    // The sum changes when either tick advances alone: verified 100 and local 103 give 203, and
    // confirming tick 101 gives 204 with no new local tick. -1 means no game.
    const std::int32_t before = game == nullptr ? -1 : game->VerifiedTick() + game->LocalTick();
    screens.Update(simulated);
    // Fetched again because the update may have started or ended the game.
    game = screens.Game();
    const std::int32_t after = game == nullptr ? -1 : game->VerifiedTick() + game->LocalTick();
    if (game != nullptr && after != before) {
      // Each step with a breach is counted, but only the first is logged.
      if (const std::string breach = battle.FindBreach(*game); !breach.empty() && viewBreaches++ == 0)
        spdlog::error("views: {}", breach);
      // One frame of fixed length per pass that moved the match, even if it moved several ticks.
      engine.Step(1.0f / 30.0f);
    }
    // Nothing moved, so the pass waits instead of spinning, on the client when there is one.
    if (after == before) {
      if (screens.Client() != nullptr) {
        screens.Client()->Wait(1000);
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
  }
  const Match::HeadlessBattleScene::Views views = battle.Count();
  std::printf("views: %d of %d roles bound to their models, ball %s, %d steps off the match\n",
              views.boundRoles, views.roles, views.ball ? "shown" : "missing", viewBreaches);
  result = peer.Last();
  // The loop ends only once End has a value, so reading it here is valid. Peer keeps the end and
  // cause apart from Last, so they are added now.
  result.end = *peer.End();
  result.cause = peer.Cause();
  std::printf("final frame %d checksum %016llx\n", result.tick, static_cast<unsigned long long>(result.checksum));
  return result;
}

}  // namespace app
