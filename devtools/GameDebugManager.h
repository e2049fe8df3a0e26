#pragma once
// GameDebugManager: adds and removes dummy roles in the running match (the default SimRunner's
// game) for a developer to practise against or to test collisions with. It works only in debug
// mode (AppConst.DebugMode); elsewhere its operations log and send nothing.
//
// It reads the local player's identity from LocalDataManager, the role models from
// LocalModelManager (each model's RoleManager gives the role's team, index and slot) and the
// running game's verified frame, and queues the simulation's two dummy commands for the first
// local slot:
//   CreateRole  a dummy at the local model's position with the player id one above every
//               registered one and the local player's; its slot is the slot of that id when the
//               match has it free, else the match's first free slot; its team index is one above
//               the largest of the registered roles of its team.
//   DeleteRole  the dummy nearest the local model within kDeleteDistance. Only dummies (roles the
//               simulation marks with DebugFlag) are candidates: never the local player's own role
//               nor another player's.
// Requests not yet carried out in the verified frame (for at most kRequestTicks) count as done:
// a dummy asked for keeps its id and slot, one being removed is no candidate, so steps in quick
// succession act on different roles. Each returns whether a command was queued; a missing registry, local model, running game or free
// slot is logged. Main thread only.
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/simfw/frame/Frame.h"
#include "platform/simfw/frame/PlayerSlot.h"

namespace DevTools {

class GameDebugManager : public engine::Behaviour {
 public:
  static constexpr float kDeleteDistance = 1.0f;  // world units
  static constexpr std::int32_t kRequestTicks = 90;

  // The manager last created; null once it is destroyed.
  [[nodiscard]] static GameDebugManager* instance() noexcept { return instance_.Get(); }

  // A dummy on the local player's team (true) or on the other team.
  bool CreateRole(bool isTeamRole);
  bool DeleteRole();
  // The slot of the registered dummy nearest the local model within `cdis` world units (ties go to
  // the later model in the registry's order); none when there is no such dummy.
  [[nodiscard]] simfw::PlayerSlot GetSurroundingScarecrowRole(float cdis) const;

 protected:
  void Awake() override { instance_ = this; }

 private:
  struct Requested {
    int slot = 0;
    std::int32_t playerId = 0;
    std::int32_t tick = 0;  // the verified tick when it was asked for
  };
  // Drops the requests the frame shows carried out, and the stale ones.
  void ForgetSettled(const simfw::Frame& frame);

  static inline engine::Ref<GameDebugManager> instance_;
  std::vector<Requested> creating_;
  std::vector<Requested> deleting_;
};

}  // namespace DevTools
