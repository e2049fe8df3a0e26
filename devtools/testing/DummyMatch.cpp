/*
 * Runs several sessions of one match in a single process, joined by a shared relay, so that a test
 * can compare them. The constructor loads the match data, builds the sessions and starts them;
 * each then announces its seat's player from OnGameStart. Step advances them, and verified ticks
 * come back through OnTickVerified, which stores their checksums and drives the dummy stage from
 * the first session. The query methods read only verified state.
 */
#include "devtools/testing/DummyMatch.h"

#include <spdlog/spdlog.h>

#include "framework/config/AppConst.h"
#include "platform/simfw/frame/AssetFile.h"
#include "sim/io/RuntimePlayer.h"
#include "sim/match/DebugFlag.h"
#include "sim/match/GameManager.h"
#include "sim/setup/MatchData.h"
#include "sim/setup/SystemSetup.h"

namespace DevTools::Testing {

// At least one seat is required: the first one's session feeds the runner and its slot the stage.
DummyMatch::DummyMatch(int slots, std::vector<Seat> seats, DummyRolePlan plan) : seats_(std::move(seats)) {
  Corvane::AppConst::DebugMode = true;
  const simfw::AssetTypes types = Sim::MatchData::MakeAssetTypes();
  if (!simfw::LoadAssets(Sim::MatchData::DefaultBytes(types, std::nullopt), types, assets_))
    spdlog::error("the embedded match data did not load");
  const simfw::SimSessionConfig config = Sim::MatchData::SessionConfig(slots, 3);
  relay_ = std::make_unique<simfw::LocalRelay>(simfw::LocalRelayConfig{slots, config.rollbackWindow});
  for (const Seat& seat : seats_) {
    games_.push_back(std::make_unique<simfw::SimGame>(config, Sim::MakeGameDefinition(config, assets_), *relay_,
                                                      std::vector<int>{seat.slot}, 0));
    // The listener goes on before Start below, or OnGameStart could be missed and the seat's
    // player would not be sent.
    games_.back()->AddListener(this);
  }
  checksums_.resize(games_.size());
  runner_ = std::make_unique<simfw::SimRunner>(*games_[0]);
  stage_ = std::make_unique<DummyRoleStage>(seats_[0].slot, std::move(plan));
  for (auto& game : games_) game->Start();
}

DummyMatch::~DummyMatch() {
  // The stage and the runner go while the sessions still exist, and the listeners come off before
  // the sessions are destroyed as members.
  stage_.reset();
  runner_.reset();
  for (auto& game : games_) game->RemoveListener(this);
  Corvane::AppConst::DebugMode = false;
}

void DummyMatch::OnGameStart(simfw::SimGame& game) {
  const int slot = game.GetLocalPlayers()[0];
  for (const Seat& seat : seats_) {
    if (seat.slot != slot) continue;
    Sim::RuntimePlayer player;
    player.teamFlag = seat.team;
    player.teamIndex = seat.teamIndex;
    player.playerId = seat.playerId;
    player.roleTypeEnum = Sim::RoleTypeEnum::Kestrovan;
    player.roleStandPositionEnum = Sim::RoleStandPositionEnum::Forward;
    game.SendPlayerData(slot, player);
  }
}

void DummyMatch::OnTickVerified(simfw::SimGame& game, const simfw::Frame& frame) {
  for (std::size_t seat = 0; seat < games_.size(); ++seat)
    if (games_[seat].get() == &game) checksums_[seat][frame.Tick()] = frame.Checksum();
  if (&game == games_[0].get()) stage_->OnTickVerified(game, frame);
}

// Walks the first seat's ticks. If it has verified ticks 1 to 5 and the other seat 1 to 3, those
// three must match and count as common; with no common tick the answer is false, so a match that
// never ran does not pass.
bool DummyMatch::ChecksumsAgree() const {
  int common = 0;
  for (const auto& [tick, checksum] : checksums_[0]) {
    bool everywhere = true;
    for (const auto& seat : checksums_) {
      const auto found = seat.find(tick);
      if (found == seat.end()) {
        everywhere = false;
      } else if (found->second != checksum) {
        return false;
      }
    }
    common += everywhere ? 1 : 0;
  }
  return common > 0;
}

void DummyMatch::Step(int ticks) {
  for (int i = 0; i < ticks; ++i)
    for (auto& game : games_) game->Step();
}

const Sim::RoleBase* DummyMatch::RoleIn(int slot, std::size_t seat) const {
  const simfw::Frame& frame = Verified(seat);
  return frame.GetComponent<Sim::RoleBase>(frame.GetSingleton<Sim::GameManager>()->GetPlayer(frame, slot));
}

bool DummyMatch::IsDummy(int slot) const {
  const simfw::Frame& frame = Verified();
  return frame.HasComponent<Sim::DebugFlag>(frame.GetSingleton<Sim::GameManager>()->GetPlayer(frame, slot));
}

}  // namespace DevTools::Testing
