#include "sim/bots/BotInput.h"

#include <algorithm>
#include <cstddef>

#include "platform/simfw/frame/SimRng.h"
#include "platform/simfw/frame/SimTransform.h"
#include "platform/simfw/session/PlayerRecordFormat.h"
#include "sim/match/GameManager.h"
#include "sim/match/RoleBase.h"
#include "sim/systems/ActionSystem.h"

namespace Sim::Bots {

namespace {

// RandomInput's draws, in order.
constexpr int kDraws = 13;

// The generator of a slot and tick.
[[nodiscard]] simfw::SimRng RngFor(std::uint64_t seed, std::int32_t tick, int slot) noexcept {
  return simfw::SimRng::FromSeed(seed ^ (static_cast<std::uint64_t>(tick) << 8) ^
                                 static_cast<std::uint64_t>(slot));
}

// Writes the record of a generator's first kDraws draws into `input` (in place: a record built
// aside is copied whole), `draw(i)` giving the i-th.
template <class Draw>
void DrawInput(Input& input, Draw draw) noexcept {
  using simfw::SimRng;
  const auto axis = [](std::uint32_t d) { return SimFixed{SimRng::IntFrom(d, -65536, 65537)}; };
  const auto flag = [](std::uint32_t d, std::uint32_t oneIn) {
    return SimBool::From(SimRng::OneInFrom(d, oneIn));
  };
  simfw::ClearRecord(input);
  input.MoveDir = {axis(draw(0)), axis(draw(1))};
  input.ShootDir = {axis(draw(2)), axis(draw(3))};
  input.shootScale = SimFixed{SimRng::IntFrom(draw(4), 0, 65537)};
  input.Run = flag(draw(5), 3);
  input.shootBall = flag(draw(6), 20);
  input.passBall = flag(draw(7), 20);
  input.kickDown = flag(draw(8), 20);
  input.tripBall = flag(draw(9), 30);
  input.trackBall = flag(draw(10), 10);
  input.saveBall = flag(draw(11), 40);
  input.GiveMeBall = simfw::SimButton::FromHeld(SimRng::OneInFrom(draw(12), 8));
}

// Four generators stepped together, one a lane: the slots of a tick differ only in their seeds.
using Lanes = std::uint32_t __attribute__((vector_size(16)));
constexpr int kLanes = 4;

}  // namespace

Input RandomInput(std::uint64_t seed, std::int32_t tick, int slot) {
  simfw::SimRng rng = RngFor(seed, tick, slot);
  std::uint32_t draws[kDraws];
  for (std::uint32_t& draw : draws) draw = rng.NextUInt32();
  Input input;
  DrawInput(input, [&](int i) { return draws[i]; });
  return input;
}

void RandomInputs(std::uint64_t seed, std::int32_t tick, std::span<Input> inputs) {
  for (std::size_t first = 0; first < inputs.size(); first += kLanes) {
    simfw::SimRng rngs[kLanes];
    for (int lane = 0; lane < kLanes; ++lane) rngs[lane] = RngFor(seed, tick, static_cast<int>(first) + lane);
    Lanes state[4];
    for (int word = 0; word < 4; ++word) {
      state[word] = Lanes{rngs[0].s[word], rngs[1].s[word], rngs[2].s[word], rngs[3].s[word]};
    }
    Lanes draws[kDraws];
    for (Lanes& draw : draws) draw = simfw::Xoshiro128StarStarStep(state);
    const std::size_t count = std::min<std::size_t>(kLanes, inputs.size() - first);
    for (std::size_t lane = 0; lane < count; ++lane) {
      DrawInput(inputs[first + lane], [&](int i) { return draws[i][lane]; });
    }
  }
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
