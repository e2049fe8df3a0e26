#include "app/HeadlessMatch.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <memory>
#include <span>
#include <vector>

#include <spdlog/spdlog.h>

#include "app/InputLog.h"
#include "app/MatchStage.h"
#include "devtools/DummyRoleStage.h"
#include "match/HeadlessBattleScene.h"
#include "app/PointerControls.h"
#include "app/PointerScript.h"
#include "platform/simfw/frame/AssetFile.h"
#include "platform/simfw/session/LocalRelay.h"
#include "platform/simfw/session/SimGame.h"
#include "platform/simfw/session/SimRunner.h"
#include "sim/bots/BotInput.h"
#include "sim/bots/HeadlessPlayer.h"
#include "sim/bots/TeamJoinData.h"
#include "sim/checks/MatchInvariants.h"
#include "sim/io/Events.h"
#include "sim/match/GameManager.h"
#include "sim/record/PlayerSlot.h"
#include "sim/setup/MatchData.h"
#include "sim/setup/SystemSetup.h"

namespace app {

namespace {

constexpr double kProgressSeconds = 2.0;

const char* TeamName(std::int32_t team) { return team == static_cast<std::int32_t>(Sim::TeamFlag::RedTeam) ? "red" : "blue"; }

// Match clock of a frame, mm:ss of simulated time.
std::string Clock(const simfw::Frame& frame) {
  const std::int64_t seconds = frame.ElapsedTime().raw >> 16;
  return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
}

// The headless players' inputs of a tick, worked out for every local slot at the tick's first poll:
// a step polls its local slots one after another on one newest frame, which is looked at once. A
// frame keeps its contents while it keeps its tick and its structure version (simulating moves the
// tick on, a copy or a restore the version), so those name what the inputs were worked out from.
class HeadlessInputs {
 public:
  [[nodiscard]] Sim::Input For(const simfw::SimGame& game, std::uint64_t seed, std::int32_t tick, int slot) {
    const simfw::Frame& last = game.LatestFrame();
    if (tick != tick_ || &last != frame_ || last.Tick() != frameTick_ || last.StructureVersion() != version_) {
      tick_ = tick;
      frame_ = &last;
      frameTick_ = last.Tick();
      version_ = last.StructureVersion();
      const std::span<const int> local = game.GetLocalPlayers();
      count_ = std::min(local.size(), slots_.size());
      std::copy_n(local.begin(), count_, slots_.begin());
      Sim::Bots::HeadlessPlayerInputs(last, seed, tick, std::span(slots_).first(count_), inputs_);
    }
    for (std::size_t i = 0; i < count_; ++i) {
      if (slots_[i] == slot) return inputs_[i];
    }
    return Sim::Bots::HeadlessPlayerInput(last, seed, tick, slot);
  }

 private:
  std::int32_t tick_ = -1;
  const simfw::Frame* frame_ = nullptr;
  std::int32_t frameTick_ = -1;
  std::uint64_t version_ = 0;
  std::size_t count_ = 0;
  std::array<int, Sim::kMaxPlayerSlots> slots_{};
  std::array<Sim::Input, Sim::kMaxPlayerSlots> inputs_{};
};

// The players' session: polls each local slot's input from the generator or the log (slot 0 excepted
// while the fight panel plays it) and sends their join data.
struct LocalPlayers : simfw::SimCallbackListener {
  LocalPlayers(simfw::SimGame& game, const HeadlessMatchOptions& options, const InputLog* replay, InputLogWriter* writer,
          bool panelPlaysFirst)
      : game(game), redPlayers(options.redPlayers) {
    game.AddListener(this);
    game.Callbacks().Subscribe(this, [this, replay, writer, panelPlaysFirst,
                                      seed = options.seed](simfw::InputPollCallback& poll) {
      if (panelPlaysFirst && poll.Player() == 0) return;
      Sim::Input input{};
      if (replay != nullptr) {
        const auto found = replay->inputs.find({poll.Tick(), poll.Player()});
        if (found != replay->inputs.end()) input = found->second;
      } else {
        // The headless players play toward the goal their team attacks.
        input = headless.For(this->game, seed, poll.Tick(), poll.Player());
      }
      if (writer != nullptr) writer->AddInput(poll.Tick(), poll.Player(), input);
      poll.SetInput(input, simfw::kInputRepeatable);
    });
  }
  ~LocalPlayers() override {
    game.RemoveListener(this);
    game.Callbacks().Unsubscribe(this);
  }
  void OnGameStart(simfw::SimGame& g) override {
    for (int slot : g.GetLocalPlayers())
      g.SendPlayerData(slot, Sim::Bots::JoinDataForTeams(slot, redPlayers));
  }

  simfw::SimGame& game;
  int redPlayers;
  HeadlessInputs headless;
};

// Prints the story of the match from the first session's events, tallies its figures, checks or
// records its checksums and, when asked, checks every verified frame against the invariants.
struct Story : simfw::SimCallbackListener {
  Story(simfw::SimGame& game, const InputLog* replay, InputLogWriter* writer, bool checkInvariants)
      : game(game), replay(replay), writer(writer), checkInvariants(checkInvariants), tally(game.Events()) {
    game.AddListener(this);
    auto& events = game.Events();
    events.Subscribe<Sim::EventOpenBall>(this, [this](const Sim::EventOpenBall& e) {
      if (e.openBall) std::printf("[%s] kick-off\n", Clock(this->game.VerifiedFrame()).c_str());
    });
    events.Subscribe<Sim::EventAssist>(this, [this](const Sim::EventAssist& e) { assist = e.platerId; });
    events.Subscribe<Sim::EventComeInGoal>(this, [this](const Sim::EventComeInGoal& e) {
      std::printf("[%s] goal for %s: scorer %d", Clock(this->game.VerifiedFrame()).c_str(), TeamName(e.teamFlag),
                  e.playerId);
      if (assist) std::printf(", assist %d", *assist);
      std::printf("\n");
      assist.reset();
    });
    events.Subscribe<Sim::EventHalfOver>(this, [this](const Sim::EventHalfOver& e) {
      std::printf("[%s] half time: red %d - %d blue\n", Clock(this->game.VerifiedFrame()).c_str(), e.redScore,
                  e.blueScore);
    });
    events.Subscribe<Sim::EventGameOver>(this, [this](const Sim::EventGameOver& e) {
      std::printf("[%s] game over: red %d - %d blue\n", Clock(this->game.VerifiedFrame()).c_str(), e.redScore,
                  e.blueScore);
    });
  }
  ~Story() override {
    game.RemoveListener(this);
    game.Events().UnsubscribeAll(this);
  }
  void OnTickVerified(simfw::SimGame& /*game*/, const simfw::Frame& frame) override {
    tally.CountTick(frame);
    if (checkInvariants) {
      if (const auto breach = Sim::Checks::FindInvariantBreach(frame)) {
        // The first one tells what broke; the count tells for how long.
        if (breaches == 0) spdlog::error("invariant broken: {}", breach->Describe());
        ++breaches;
      }
    }
    // A whole-frame checksum only where a log keeps or checks it.
    if (writer == nullptr && replay == nullptr) return;
    const std::uint64_t checksum = frame.Checksum();
    if (writer != nullptr) writer->AddChecksum(frame.Tick(), checksum);
    if (replay != nullptr && !diverged) {
      const auto found = replay->checksums.find(frame.Tick());
      if (found != replay->checksums.end() && found->second != checksum) {
        spdlog::error("replay diverges at tick {}: checksum {:016x}, the log has {:016x}", frame.Tick(), checksum,
                      found->second);
        diverged = true;
      }
    }
  }

  simfw::SimGame& game;
  const InputLog* replay;
  InputLogWriter* writer;
  bool checkInvariants;
  Sim::Checks::MatchTally tally;
  std::optional<std::int32_t> assist;
  bool diverged = false;
  int breaches = 0;
};

bool Valid(const HeadlessMatchOptions& o) {
  const int players = o.redPlayers + o.bluePlayers;
  if (o.redPlayers < 0 || o.bluePlayers < 0 || players < 1 || players > Sim::kMaxPlayerSlots) {
    spdlog::error("team sizes {} + {}: between 1 and {} players in all", o.redPlayers, o.bluePlayers,
                  Sim::kMaxPlayerSlots);
    return false;
  }
  if (o.emptySeats < 0 || players + o.emptySeats > Sim::kMaxPlayerSlots) {
    spdlog::error("{} empty seats beside {} players: at most {} slots in all", o.emptySeats, players,
                  Sim::kMaxPlayerSlots);
    return false;
  }
  // An input log holds neither the seats nor the commands.
  if ((o.emptySeats > 0 || o.dummies) && (!o.writeLog.empty() || !o.replayLog.empty())) {
    spdlog::error("empty seats and dummies are not recorded in an input log");
    return false;
  }
  // Spawn markers exist for team indices 1..5.
  if (o.redPlayers > Sim::MatchData::kSpawnMarkersPerSide || o.bluePlayers > Sim::MatchData::kSpawnMarkersPerSide) {
    spdlog::error("at most {} players per team on the default map", Sim::MatchData::kSpawnMarkersPerSide);
    return false;
  }
  if (o.halfSeconds && (*o.halfSeconds < 1 || *o.halfSeconds > 3600)) {
    spdlog::error("half length {} s: between 1 and 3600", *o.halfSeconds);
    return false;
  }
  if (!o.pointerScript.empty() && (!o.writeLog.empty() || !o.replayLog.empty())) {
    spdlog::error("a pointer script plays slot 0 itself: not with an input log");
    return false;
  }
  if (o.rollbackDelay < 0 || o.rollbackDelay > 7) {
    spdlog::error("rollback delay {}: between 0 and 7 ticks", o.rollbackDelay);
    return false;
  }
  return true;
}

}  // namespace

HeadlessMatchResult RunHeadlessMatch(const HeadlessMatchOptions& requested) {
  HeadlessMatchResult result;
  HeadlessMatchOptions options = requested;
  std::optional<InputLog> replay;
  if (!options.replayLog.empty()) {
    replay = ReadInputLog(options.replayLog);
    if (!replay) return result;
    options.redPlayers = replay->header.redPlayers;
    options.bluePlayers = replay->header.bluePlayers;
    options.seed = replay->header.seed;
    options.halfSeconds = replay->header.halfSeconds < 0 ? std::nullopt : std::optional(replay->header.halfSeconds);
    options.rollbackDelay = replay->header.rollbackDelay;
  }
  if (!Valid(options)) return result;
  std::optional<std::vector<PointerEvent>> pointerEvents;
  if (!options.pointerScript.empty()) {
    pointerEvents = ReadPointerScript(options.pointerScript);
    if (!pointerEvents) return result;
  }
  // The story interleaves with the progress lines on a terminal or a pipe.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  InputLogWriter writer;
  const bool writing = !options.writeLog.empty();
  if (writing && !writer.Open(options.writeLog, {options.redPlayers, options.bluePlayers, options.seed,
                                                  options.halfSeconds.value_or(-1), options.rollbackDelay})) {
    return result;
  }

  const simfw::AssetTypes types = Sim::MatchData::MakeAssetTypes();
  simfw::AssetDatabase assets;
  const auto half = options.halfSeconds ? std::optional(simfw::SimFixed::FromInt(*options.halfSeconds)) : std::nullopt;
  if (!simfw::LoadAssets(Sim::MatchData::DefaultBytes(types, half), types, assets)) {
    spdlog::error("the embedded match data did not load");
    return result;
  }
  const int players = options.redPlayers + options.bluePlayers;
  // The relay confirms the empty seats' ticks as disconnected; the match knows those slots.
  const int slots = players + options.emptySeats;
  const simfw::SimSessionConfig config = Sim::MatchData::SessionConfig(slots, options.seed);
  simfw::LocalRelay relay({.playerCount = slots, .firstTick = config.rollbackWindow});
  // One session for every player; but the fight panel answers every poll of the running session, so
  // when it plays slot 0, slot 0 has the running session to itself and the others share a second.
  std::vector<std::vector<int>> sessionSlots(pointerEvents && players > 1 ? 2 : 1);
  for (int slot = 0; slot < players; ++slot) sessionSlots[slot == 0 ? 0 : sessionSlots.size() - 1].push_back(slot);
  std::vector<std::unique_ptr<simfw::SimGame>> games;
  std::vector<std::unique_ptr<LocalPlayers>> locals;
  const InputLog* log = replay ? &*replay : nullptr;
  for (std::vector<int>& slotsOfSession : sessionSlots) {
    games.push_back(std::make_unique<simfw::SimGame>(config, Sim::MakeGameDefinition(config, assets), relay,
                                                     std::move(slotsOfSession), options.rollbackDelay));
    locals.push_back(std::make_unique<LocalPlayers>(*games.back(), options, log, writing ? &writer : nullptr,
                                                    pointerEvents.has_value()));
  }
  simfw::SimGame& game = *games[0];
  Story story(game, log, writing ? &writer : nullptr, options.checkInvariants);
  // The first session is the one the battle scene shows and the running game: the debug manager acts
  // on it, and driven by pointers slot 0's input is what the fight panel polls. The script's events reach
  // the stage's engine before the stage's frame of the same tick.
  simfw::SimRunner running(game);
  std::unique_ptr<PointerScriptPlayer> pointers;
  if (pointerEvents) pointers = std::make_unique<PointerScriptPlayer>(game, std::move(*pointerEvents));
  MatchStage stage(game, Match::IdentityOf(Sim::Bots::JoinDataForTeams(0, options.redPlayers)));
  if (pointers) BuildPointerControls(0, options.redPlayers);
  std::optional<DevTools::DummyRoleStage> dummies;
  if (options.dummies) {
    dummies.emplace(0, *options.dummies);
    game.AddListener(&*dummies);
  }
  spdlog::info("headless match: red {} v blue {}, seed {}, rollback delay {}", options.redPlayers,
               options.bluePlayers, options.seed, options.rollbackDelay);
  for (auto& session : games) session->Start();

  // A bound on the loop in case the match never ends: two halves of at most an hour plus the pauses.
  const std::int64_t tickLimit = 2LL * (3600 + 600) * 30;
  const auto started = std::chrono::steady_clock::now();
  auto lastReport = started;
  const simfw::Frame& verified = game.VerifiedFrame();
  std::int64_t steps = 0;
  for (; steps < tickLimit; ++steps) {
    for (auto& session : games) session->Step();
    if (options.checkInvariants) (void)stage.CheckViews();
    const auto* manager = verified.GetSingleton<Sim::GameManager>();
    if (manager != nullptr && manager->gameOver) break;
    if (writer.Failed()) break;  // logged; the log could not be completed
    const auto now = std::chrono::steady_clock::now();
    if (std::chrono::duration<double>(now - lastReport).count() >= kProgressSeconds) {
      lastReport = now;
      const double wall = std::chrono::duration<double>(now - started).count();
      const double simulated = verified.ElapsedTime().ToDouble();
      std::fprintf(stderr, "%lld ticks, %.0f s simulated, %.0fx real time\n", static_cast<long long>(steps),
                   simulated, simulated / wall);
    }
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::fprintf(stderr, "%lld ticks, %.1f s simulated in %.3f s: %.0fx real time\n", static_cast<long long>(steps),
               verified.ElapsedTime().ToDouble(), wall, verified.ElapsedTime().ToDouble() / wall);
  const auto* manager = verified.GetSingleton<Sim::GameManager>();
  result.ticks = verified.Tick();
  result.checksum = verified.Checksum();
  result.redScore = manager == nullptr ? 0 : manager->redScore;
  result.blueScore = manager == nullptr ? 0 : manager->blueScore;
  result.report = story.tally.Report(verified);
  result.invariantBreaches = story.breaches;
  std::printf("%s", result.report.Describe().c_str());
  result.views = stage.Views();
  std::printf("views: %d of %d roles bound to their models, ball %s, %d steps off the match\n",
              result.views.boundRoles, result.views.roles, result.views.ball ? "shown" : "missing",
              result.views.breaches);
  std::printf("final frame %d checksum %016llx\n", result.ticks, static_cast<unsigned long long>(result.checksum));
  for (auto& session : games) session->Stop();
  if (dummies) {
    game.RemoveListener(&*dummies);
    result.dummyStory = dummies->Story();
  }
  stage.Finish();
  result.cutScenes = stage.CutScenes();
  result.hud = stage.HudMoments();
  const bool over = manager != nullptr && manager->gameOver;
  result.ok = over && !story.diverged && story.breaches == 0 && result.views.breaches == 0;
  if (!over && !writer.Failed()) spdlog::error("the match did not end within {} ticks", tickLimit);
  if (story.breaches > 0) spdlog::error("{} verified frames broke an invariant", story.breaches);
  if (result.views.breaches > 0)
    spdlog::error("the views were off the match after {} steps", result.views.breaches);
  if (writing && !writer.Close()) result.ok = false;
  return result;
}

}  // namespace app
