#pragma once
// The debug manager in a headless program: a small battle scene of its own (the local player's
// LocalDataManager, a LocalModelManager with one bookkeeping model per role of the running game and
// the GameDebugManager) that follows the verified frames, takes the plan's steps at their ticks
// and tells on stdout when a dummy joins or leaves the match ("[tick T] dummy P joins red in slot
// S" / "[tick T] dummy P leaves slot S"), so peers of one match can be compared line by line.
//
// Needs a current engine and debug mode, and the running game (the default SimRunner's) to be the
// one whose verified frames it is given (add it as that game's listener, or forward its calls). The models are inactive: never updated or
// drawn, only placed where their roles stand. Main thread only.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "devtools/DummyRolePlan.h"
#include "platform/engine/GameObject.h"
#include "platform/simfw/session/SimGame.h"

namespace DevTools {

class GameDebugManager;

class DummyRoleStage final : public simfw::SimCallbackListener {
 public:
  // `localSlot`: the slot of the player whose hero the steps act beside.
  DummyRoleStage(int localSlot, DummyRolePlan plan);
  ~DummyRoleStage() override;
  DummyRoleStage(const DummyRoleStage&) = delete;
  DummyRoleStage& operator=(const DummyRoleStage&) = delete;

  void OnTickVerified(simfw::SimGame& game, const simfw::Frame& frame) override;

  // What the verified frames showed so far: every join and leave line, in order.
  [[nodiscard]] const std::vector<std::string>& Story() const noexcept { return story_; }
  // The steps that queued a command.
  [[nodiscard]] int StepsSent() const noexcept { return sent_; }

 private:
  void Follow(const simfw::Frame& frame);
  void Tell(std::string line);

  int localSlot_;
  DummyRolePlan plan_;
  std::size_t next_ = 0;  // the next step of the plan
  int sent_ = 0;
  engine::Ref<engine::GameObject> root_;
  std::map<int, engine::Ref<engine::GameObject>> models_;  // by slot
  std::vector<std::string> story_;
};

}  // namespace DevTools
