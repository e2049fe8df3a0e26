#include "sim/setup/ComponentSetup.h"

#include <algorithm>
#include <array>

#include "platform/simfw/frame/SimTransform.h"
#include "platform/simfw/physics/CharacterMover.h"
#include "platform/simfw/physics/PhysicsStepSystem.h"

#include "sim/io/Input.h"
#include "sim/io/RuntimePlayer.h"
#include "sim/setup/MatchData.h"

namespace Sim {
namespace {

// What a match of `slots` slots creates at most. Timers are named, once each: the match's seven and
// the shared tackle lock, and one per slot of each slot family. Roles: one per slot and, in debug
// matches, a scarecrow per seat besides (the ball carries an animator too). Other entities: the
// map's, the physics contact list and the roles.
constexpr std::uint32_t kMatchTimers = 8;
constexpr std::uint32_t kTimersPerSlot = 13;  // SlotTimer's families
constexpr std::uint32_t kSpareEntities = 16;

std::uint32_t TimerEntities(int slots) noexcept { return kMatchTimers + kTimersPerSlot * static_cast<std::uint32_t>(slots); }

std::uint32_t RoleEntities(int slots) noexcept { return 2 * static_cast<std::uint32_t>(slots) + 4; }

std::uint32_t OtherEntities(int slots) noexcept {
  return MatchData::MapIndex::kEntityCount + 1 + RoleEntities(slots) + kSpareEntities;
}

}  // namespace

void RegisterComponents(simfw::ComponentRegistry& registry, int slots) {
  registry.Register<simfw::SimTransform>("SimTransform");
  simfw::RegisterPhysicsComponents(registry);
  ForEachSchemaEntry(kSchemaComponents, [&](const auto& component) {
    using T = typename std::remove_cvref_t<decltype(component)>::Type;
    registry.Register<T>(component.name, {.capacity = 0, .singleton = component.singleton});
  });
  // The role template's components, one per role.
  const std::array roleTypes{registry.IndexOf<RoleBase>(),           registry.IndexOf<PlayerState>(),
                             registry.IndexOf<PlayerID>(),           registry.IndexOf<QFSMAnimatorManager>(),
                             registry.IndexOf<QFSMAnimatorState>(),  registry.IndexOf<QAnimationClipManager>(),
                             registry.IndexOf<simfw::CharacterMover>()};
  const int timers = registry.IndexOf<Timer>();
  for (int type = 0; type < registry.Count(); ++type) {
    if (registry.Info(type).singleton) continue;
    const bool role = std::find(roleTypes.begin(), roleTypes.end(), type) != roleTypes.end();
    registry.SetCapacity(type, type == timers ? TimerEntities(slots) : role ? RoleEntities(slots) : OtherEntities(slots));
  }
}

simfw::FrameConfig MatchFrameConfig(int slots) noexcept {
  simfw::FrameConfig config;
  config.maxEntities = TimerEntities(slots) + OtherEntities(slots);
  // A match's heap holds the timer dictionary and the roles' lists: about 4 KiB and 1 KiB a slot;
  // twice that leaves room for a dictionary growing into a new block before it frees the old.
  config.heapBytes = 2 * (4096 + 1024 * static_cast<std::uint32_t>(slots));
  config.inputRecordBytes = sizeof(Input);
  config.playerDataRecordBytes = sizeof(RuntimePlayer);
  return config;
}

}  // namespace Sim
