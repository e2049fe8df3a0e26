#include "sim/bots/BotInput.h"

#include "platform/simfw/frame/SimRng.h"
#include "platform/simfw/frame/SimTransform.h"
#include "platform/simfw/session/PlayerRecordFormat.h"
#include "sim/match/GameManager.h"
#include "sim/match/RoleBase.h"
#include "sim/systems/ActionSystem.h"

namespace Sim::Bots {

Input RandomInput(std::uint64_t seed, std::int32_t tick, int slot) {
  simfw::SimRng rng = simfw::SimRng::FromSeed(seed ^ (static_cast<std::uint64_t>(tick) << 8) ^
                                              static_cast<std::uint64_t>(slot));
  const auto axis = [&] { return SimFixed{rng.NextInt(-65536, 65537)}; };
  const auto flag = [&](std::uint32_t oneIn) { return SimBool::From(rng.NextOneIn(oneIn)); };
  Input input;
  simfw::ClearRecord(input);
  input.MoveDir = {axis(), axis()};
  input.ShootDir = {axis(), axis()};
  input.shootScale = SimFixed{rng.NextInt(0, 65537)};
  input.Run = flag(3);
  input.shootBall = flag(20);
  input.passBall = flag(20);
  input.kickDown = flag(20);
  input.tripBall = flag(30);
  input.trackBall = flag(10);
  input.saveBall = flag(40);
  input.GiveMeBall = simfw::SimButton::FromHeld(rng.NextOneIn(8));
  return input;
}

SimVector2 StickFor(const GameManager& game, TeamFlag teamFlag, const SimVector3& world) noexcept {
  // Mirroring is its own inverse.
  const SimVector3 stick = Custom::System::ActionSystem::GetMoveDir(game, teamFlag, {world.x, world.z});
  return {stick.x, stick.z};
}

SimVector2 StickToward(const simfw::Frame& frame, int slot, const SimVector3& point, SimFixed near) noexcept {
  const GameManager* game = frame.GetSingleton<GameManager>();
  if (game == nullptr) return {};
  const EntityHandle entity = game->GetPlayer(frame, slot);
  const auto* role = frame.GetComponent<RoleBase>(entity);
  const auto* transform = frame.GetComponent<simfw::SimTransform>(entity);
  if (role == nullptr || transform == nullptr) return {};
  SimVector3 to = point - transform->position;
  to.y = SimFixed{};
  if (to.Magnitude() <= near) return {};
  return StickFor(*game, role->teamFlag, to.Normalized());
}

}  // namespace Sim::Bots
