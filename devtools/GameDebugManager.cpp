/*
 * Adds and removes dummy roles in the running match by sending simulation commands, never by
 * changing the simulation directly. Gather collects the scene managers, the game and the local
 * player's model; the operations then read the latest verified frame. Since a command takes effect
 * only in some later frame, creating_ and deleting_ remember what was asked, so that repeated
 * calls do not pick the same slot or dummy again. ForgetSettled clears these lists and runs before
 * each new choice.
 */
#include "devtools/GameDebugManager.h"

#include <algorithm>
#include <limits>

#include <spdlog/spdlog.h>

#include "framework/config/AppConst.h"
#include "match/LocalDataManager.h"
#include "match/LocalModelManager.h"
#include "match/views/RoleManager.h"
#include "platform/engine/GameObject.h"
#include "platform/simfw/session/SimRunner.h"
#include "sim/io/CommandCreateScarecrow.h"
#include "sim/io/CommandDestoryScarecrow.h"
#include "sim/match/DebugFlag.h"
#include "sim/match/GameManager.h"

namespace DevTools {

namespace {

using Match::LocalDataManager;
using Match::LocalModelManager;
using Match::RoleManager;

// What every operation reads; null members when something is missing (logged).
struct Context {
  const LocalDataManager* data = nullptr;
  const LocalModelManager* models = nullptr;
  simfw::SimGame* game = nullptr;
  // Filled in last by Gather, so a non-null value means the other three are set as well; callers
  // test only this one.
  const engine::GameObject* local = nullptr;  // the local player's model
};

// Stops at the first thing missing and logs it under the operation's name, so callers can simply
// return.
Context Gather(const char* operation) {
  Context c;
  if (!Corvane::AppConst::DebugMode) {
    spdlog::warn("GameDebugManager.{}: only in debug mode", operation);
    return c;
  }
  c.data = LocalDataManager::instance();
  c.models = LocalModelManager::instance();
  simfw::SimRunner* runner = simfw::SimRunner::Default();
  if (c.data == nullptr || c.models == nullptr || runner == nullptr) {
    spdlog::warn("GameDebugManager.{}: no match is running", operation);
    return c;
  }
  c.game = &runner->Game();
  c.local = c.models->GetModel(c.data->playerId);
  if (c.local == nullptr) spdlog::warn("GameDebugManager.{}: player {} has no model", operation, c.data->playerId);
  return c;
}

// The slot of `playerId` when the match has it free, else its first free slot; none when it is full.
template <class Taken>
simfw::PlayerSlot DummySlot(const simfw::Frame& frame, const Sim::GameManager& game, std::int32_t playerId,
                            Taken&& taken) {
  const auto free = [&](int slot) {
    // The range is tested before GetPlayer is asked, and taken covers slots requested earlier that
    // still look empty in the frame.
    return slot >= 0 && slot < frame.PlayerCount() && game.GetPlayer(frame, slot).IsNone() && !taken(slot);
  };
  // In a match of 10 slots, id 7 gets slot 7 if that is free; id 12 is out of range and gets the
  // first free slot.
  if (free(playerId)) return simfw::PlayerSlot::FromIndex(playerId);
  for (int slot = 0; slot < frame.PlayerCount(); ++slot)
    if (free(slot)) return simfw::PlayerSlot::FromIndex(slot);
  return {};
}

Sim::SimVector3 ToSim(engine::Vector3 v) {
  return {Sim::SimFixed::FromFloat(v.x), Sim::SimFixed::FromFloat(v.y), Sim::SimFixed::FromFloat(v.z)};
}

}  // namespace

bool GameDebugManager::CreateRole(bool isTeamRole) {
  const Context c = Gather("CreateRole");
  if (c.local == nullptr) return false;
  const simfw::Frame& frame = c.game->VerifiedFrame();
  const auto* game = frame.GetSingleton<Sim::GameManager>();
  if (game == nullptr) return false;
  // Done before slots are searched, so that requests already fulfilled or too old no longer block
  // a slot.
  ForgetSettled(frame);
  const Sim::TeamFlag team = isTeamRole ? c.data->teamFlag : Sim::OpposingTeam(c.data->teamFlag);
  std::int32_t highestId = c.data->playerId;
  // Requested dummies may not have a model yet, so their ids are counted here. With local id 3, a
  // pending 6 and a model with id 5, the new dummy gets 7.
  for (const Requested& r : creating_) highestId = std::max(highestId, r.playerId);
  std::int32_t highestIndex = 0;
  for (const auto& [id, model] : c.models->modelDic) {
    highestId = std::max(highestId, id);
    const RoleManager* role = model ? model->GetComponent<RoleManager>() : nullptr;
    // The index search covers the chosen team only and starts at 0, so a team without models gets
    // index 1.
    if (role != nullptr && role->teamFlag == team) highestIndex = std::max(highestIndex, role->teamIndex);
  }
  Sim::CommandCreateScarecrow command;
  command.playerId = highestId + 1;
  command.playerRef = DummySlot(frame, *game, command.playerId, [&](int slot) {
    return std::any_of(creating_.begin(), creating_.end(), [slot](const Requested& r) { return r.slot == slot; });
  });
  if (command.playerRef.IsNone()) {
    spdlog::warn("GameDebugManager.CreateRole: the match has no free slot for a dummy");
    return false;
  }
  command.createPos = ToSim(c.local->GetTransform()->Position());
  command.teamFlag = team;
  command.teamIndex = highestIndex + 1;
  command.roleTypeEnum = Sim::RoleTypeEnum::Kestrovan;
  command.roleStandPositionEnum = Sim::RoleStandPositionEnum::None;
  if (!c.game->SendCommand(command)) return false;
  // Recorded only once the command was accepted; a refused one must not reserve its slot.
  creating_.push_back({command.playerRef.Index(), command.playerId, frame.Tick()});
  return true;
}

// Returns the slot of the nearest dummy within cdis of the local player's model, or none.
// Distances are taken between the scene models, while membership of the match is checked against
// the verified frame.
simfw::PlayerSlot GameDebugManager::GetSurroundingScarecrowRole(float cdis) const {
  const Context c = Gather("GetSurroundingScarecrowRole");
  if (c.local == nullptr) return {};
  const simfw::Frame& frame = c.game->VerifiedFrame();
  const auto* game = frame.GetSingleton<Sim::GameManager>();
  if (game == nullptr) return {};
  const engine::Vector3 from = c.local->GetTransform()->Position();
  float best = std::numeric_limits<float>::max();
  simfw::PlayerSlot found;
  for (const auto& [id, model] : c.models->modelDic) {
    const RoleManager* role = model ? model->GetComponent<RoleManager>() : nullptr;
    if (role == nullptr) continue;
    // Still in the match under its slot, and a dummy.
    const simfw::EntityHandle entity = game->GetPlayer(frame, role->playerRef.Index());
    if (entity.IsNone() || entity != role->entityRef || !frame.HasComponent<Sim::DebugFlag>(entity)) continue;
    const int slot = role->playerRef.Index();
    // A dummy already asked to leave is passed over, so a second quick delete picks another one.
    if (std::any_of(deleting_.begin(), deleting_.end(), [slot](const Requested& r) { return r.slot == slot; })) continue;
    const float d = engine::Vector3::Distance(model->GetTransform()->Position(), from);
    // Both limits are inclusive: a dummy exactly at cdis counts, and of two equally near ones the
    // later in modelDic is taken.
    if (d <= best && d <= cdis) {
      best = d;
      found = role->playerRef;
    }
  }
  return found;
}

bool GameDebugManager::DeleteRole() {
  // A missing runner is tolerated here because the search below logs it and returns none.
  if (simfw::SimRunner* runner = simfw::SimRunner::Default()) ForgetSettled(runner->Game().VerifiedFrame());
  const simfw::PlayerSlot slot = GetSurroundingScarecrowRole(kDeleteDistance);
  if (slot.IsNone()) return false;
  Sim::CommandDestoryScarecrow command;
  command.playerRef = slot;
  // A slot was found, so Gather has already seen a default runner in this call.
  simfw::SimGame& game = simfw::SimRunner::Default()->Game();
  if (!game.SendCommand(command)) return false;
  // The id is left at 0 because for deletions only the slot and the tick are read.
  deleting_.push_back({slot.Index(), 0, game.VerifiedTick()});
  return true;
}

// Drops a request once its slot shows the wanted state, or after more than kRequestTicks ticks, so
// that a command that never took effect does not block its slot for good.
void GameDebugManager::ForgetSettled(const simfw::Frame& frame) {
  const auto* game = frame.GetSingleton<Sim::GameManager>();
  const auto settled = [&](bool occupiedWhenDone) {
    return [&, occupiedWhenDone](const Requested& r) {
      // Without a GameManager the slot counts as empty: pending deletions are then dropped, while
      // creations wait for the time limit.
      const bool occupied = game != nullptr && !game->GetPlayer(frame, r.slot).IsNone();
      return occupied == occupiedWhenDone || frame.Tick() - r.tick > kRequestTicks;
    };
  };
  // A creation is settled when its slot is occupied, a deletion when its slot is empty.
  std::erase_if(creating_, settled(true));
  std::erase_if(deleting_, settled(false));
}

}  // namespace DevTools
