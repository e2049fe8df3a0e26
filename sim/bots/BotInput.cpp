#include "sim/bots/BotInput.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>

#include "platform/simfw/frame/SimRng.h"
#include "platform/simfw/frame/SimTransform.h"
#include "platform/simfw/session/PlayerRecordFormat.h"
#include "sim/match/GameManager.h"
#include "sim/match/RoleBase.h"
#include "sim/systems/ActionSystem.h"

namespace Sim::Bots {

namespace {

// Four 32-bit lanes (GCC / Clang vector extensions): four slots' inputs drawn at once.
using Lanes = std::uint32_t __attribute__((vector_size(16)));
using SignedLanes = std::int32_t __attribute__((vector_size(16)));
constexpr int kLanes = 4;

// SimRng's generator over one seed a lane: the same numbers, four streams per step.
struct LaneRng {
  Lanes s[4];

  // Lanes past `count` stay all zero (their numbers are zero and unused).
  LaneRng(const std::uint64_t (&seeds)[kLanes], std::size_t count) noexcept {
    std::uint32_t words[4][kLanes]{};
    for (std::size_t lane = 0; lane < count; ++lane) {
      const simfw::SimRng one = simfw::SimRng::FromSeed(seeds[lane]);
      for (std::size_t word = 0; word < 4; ++word) words[word][lane] = one.s[word];
    }
    for (std::size_t word = 0; word < 4; ++word) std::memcpy(&s[word], words[word], sizeof(Lanes));
  }
  Lanes Next() noexcept { return simfw::SimRng::Step(s); }
};

// SimRng::NextInt(0, span)'s (x * span) >> 32 for span = 2^k + 1: x >> (32 - k) plus the carry out
// of the low word.
template <int kShift>
[[nodiscard]] Lanes HighOfTimesPowerPlusOne(Lanes x) noexcept {
  const Lanes low = (x << kShift) + x;
  return (x >> (32 - kShift)) - reinterpret_cast<Lanes>(low < x);  // a carry is all ones
}
// SimRng::NextInt(0, n) == 0, that is x * n < 2^32: all ones where so.
template <std::uint32_t kN>
[[nodiscard]] Lanes OneIn(Lanes x) noexcept {
  return reinterpret_cast<Lanes>(x <= Lanes{} + 0xFFFFFFFFU / kN);
}

// Four slots' records from four vectors of their 32-bit words at one offset (word k of slot i in
// lane i of vector k): a 4 x 4 transpose, one 16-byte row per slot.
void StoreRows(Input* out, std::size_t offset, Lanes a, Lanes b, Lanes c, Lanes d) noexcept {
  const Lanes low = __builtin_shufflevector(a, b, 0, 4, 1, 5);    // a0 b0 a1 b1
  const Lanes low2 = __builtin_shufflevector(c, d, 0, 4, 1, 5);   // c0 d0 c1 d1
  const Lanes high = __builtin_shufflevector(a, b, 2, 6, 3, 7);   // a2 b2 a3 b3
  const Lanes high2 = __builtin_shufflevector(c, d, 2, 6, 3, 7);  // c2 d2 c3 d3
  const Lanes rows[kLanes] = {
      __builtin_shufflevector(low, low2, 0, 1, 4, 5), __builtin_shufflevector(low, low2, 2, 3, 6, 7),
      __builtin_shufflevector(high, high2, 0, 1, 4, 5), __builtin_shufflevector(high, high2, 2, 3, 6, 7)};
  for (std::size_t lane = 0; lane < kLanes; ++lane) {
    std::memcpy(reinterpret_cast<unsigned char*>(&out[lane]) + offset, &rows[lane], sizeof(Lanes));
  }
}

// The inputs of slots first .. first + 3 into out[0 .. 3] (the lanes past `count` are not drawn
// and hold no input).
void DrawLanes(std::uint64_t seed, std::int32_t tick, int first, std::size_t count, Input* out) noexcept {
  std::uint64_t seeds[kLanes]{};
  for (std::size_t lane = 0; lane < count; ++lane) {
    seeds[lane] = seed ^ (static_cast<std::uint64_t>(tick) << 8) ^
                  static_cast<std::uint64_t>(std::int64_t{first} + static_cast<std::int64_t>(lane));
  }
  LaneRng rng(seeds, count);
  const auto axis = [&] { return HighOfTimesPowerPlusOne<17>(rng.Next()) - 65536U; };  // -65536 .. 65536
  const Lanes moveX = axis();
  const Lanes moveY = axis();
  const Lanes shootX = axis();
  const Lanes shootY = axis();
  const Lanes scale = HighOfTimesPowerPlusOne<16>(rng.Next());  // 0 .. 65536
  const Lanes run = OneIn<3>(rng.Next()) & 1U;
  const Lanes shoot = OneIn<20>(rng.Next()) & 1U;
  const Lanes pass = OneIn<20>(rng.Next()) & 1U;
  const Lanes kickDown = OneIn<20>(rng.Next()) & 1U;
  const Lanes trip = OneIn<30>(rng.Next()) & 1U;
  const Lanes track = OneIn<10>(rng.Next()) & 1U;
  const Lanes save = OneIn<40>(rng.Next()) & 1U;
  const Lanes call = OneIn<8>(rng.Next()) & 1U;
  // Every word of the record, in its memory order (the raws little-endian, sign-extended).
  static_assert(std::endian::native == std::endian::little && sizeof(Input) == 6 * sizeof(Lanes));
  static_assert(offsetof(Input, Run) == 0 && offsetof(Input, kickDown) == 8 &&
                offsetof(Input, kickUp) == 16 && offsetof(Input, passBall) == 20 &&
                offsetof(Input, saveBall) == 24 && offsetof(Input, shootBall) == 28 &&
                offsetof(Input, trackBall) == 32 && offsetof(Input, tripBall) == 36 &&
                offsetof(Input, shootScale) == 40 && offsetof(Input, GiveMeBall) == 48 &&
                offsetof(Input, pad) == 60 && offsetof(Input, MoveDir) == 64 &&
                offsetof(Input, ShootDir) == 80);
  const auto sign = [](Lanes v) { return reinterpret_cast<Lanes>(reinterpret_cast<SignedLanes>(v) >> 31); };
  const Lanes zero{};
  const Lanes one = zero + 1U;
  StoreRows(out, 0, run, zero, kickDown, zero);  // interception and kickTouch stay false
  StoreRows(out, 16, zero, pass, save, shoot);   // kickUp too
  StoreRows(out, 32, track, trip, scale, zero);
  StoreRows(out, 48, call ^ 1U, call, one, zero);  // SimButton::FromHeld, then the pad
  StoreRows(out, 64, moveX, sign(moveX), moveY, sign(moveY));
  StoreRows(out, 80, shootX, sign(shootX), shootY, sign(shootY));
}

}  // namespace

Input RandomInput(std::uint64_t seed, std::int32_t tick, int slot) {
  std::array<Input, kLanes> lanes;
  DrawLanes(seed, tick, slot, 1, lanes.data());
  return lanes[0];
}

void RandomInputs(std::uint64_t seed, std::int32_t tick, std::span<Input> inputs) noexcept {
  std::size_t first = 0;
  for (; first + kLanes <= inputs.size(); first += kLanes) {
    DrawLanes(seed, tick, static_cast<int>(first), kLanes, inputs.data() + first);
  }
  if (first < inputs.size()) {
    std::array<Input, kLanes> lanes;
    DrawLanes(seed, tick, static_cast<int>(first), inputs.size() - first, lanes.data());
    std::copy(lanes.begin(), lanes.begin() + static_cast<std::ptrdiff_t>(inputs.size() - first),
              inputs.begin() + static_cast<std::ptrdiff_t>(first));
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
