#pragma once
// A match for the debug manager's tests: `slots` slots on the in-process relay, a session for each
// seat (standing still, with the seat's identity as join data), the first seat's the running game,
// with the dummy stage of its player, and debug mode on for the match's lifetime. Create an engine
// first. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "devtools/DummyRolePlan.h"
#include "devtools/DummyRoleStage.h"
#include "devtools/GameDebugManager.h"
#include "platform/simfw/assets/AssetDatabase.h"
#include "platform/simfw/session/LocalRelay.h"
#include "platform/simfw/session/SimGame.h"
#include "platform/simfw/session/SimRunner.h"
#include "sim/match/RoleBase.h"

namespace DevTools::Testing {

struct Seat {
  int slot = 0;
  Sim::TeamFlag team = Sim::TeamFlag::RedTeam;
  std::int32_t teamIndex = 1;
  std::int32_t playerId = 0;
};

class DummyMatch final : simfw::SimCallbackListener {
 public:
  static constexpr int kSettle = 20;  // ticks for join data or a command to be verified

  DummyMatch(int slots, std::vector<Seat> seats, DummyRolePlan plan = {});
  ~DummyMatch() override;

  void OnGameStart(simfw::SimGame& game) override;
  void OnTickVerified(simfw::SimGame& game, const simfw::Frame& frame) override;

  // Every session `ticks` times.
  void Step(int ticks = kSettle);
  [[nodiscard]] const simfw::Frame& Verified(std::size_t seat = 0) const { return games_[seat]->VerifiedFrame(); }
  // The role in the slot in a seat's verified frame; null when the slot has none.
  [[nodiscard]] const Sim::RoleBase* RoleIn(int slot, std::size_t seat = 0) const;
  [[nodiscard]] bool IsDummy(int slot) const;
  // Every seat verified the same checksum on every tick that all of them verified (at least one).
  [[nodiscard]] bool ChecksumsAgree() const;
  [[nodiscard]] DummyRoleStage& Stage() { return *stage_; }
  [[nodiscard]] static GameDebugManager& Manager() { return *GameDebugManager::instance(); }

 private:
  std::vector<Seat> seats_;
  simfw::AssetDatabase assets_;
  std::unique_ptr<simfw::LocalRelay> relay_;
  std::vector<std::unique_ptr<simfw::SimGame>> games_;
  std::unique_ptr<simfw::SimRunner> runner_;
  std::unique_ptr<DummyRoleStage> stage_;
  std::vector<std::map<std::int32_t, std::uint64_t>> checksums_;  // by seat, by tick
};

}  // namespace DevTools::Testing
