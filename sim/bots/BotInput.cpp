#include "sim/bots/BotInput.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

#include "platform/simfw/frame/SimRng.h"
#include "platform/simfw/frame/SimTransform.h"
#include "sim/bots/DrawLanes.h"
#include "sim/match/GameManager.h"
#include "sim/match/RoleBase.h"
#include "sim/systems/ActionSystem.h"

namespace Sim::Bots {

namespace {

// RandomInput's draws, in order.
constexpr int kDraws = 13;

// Slots are drawn four at a time, one a lane: the slots of a tick differ only in their seeds, so their
// generators step side by side and their records are made lane-wide, every slot's word w of the
// record in lane `slot - first` of words[w].
using Group = std::span<Input, kLanes>;
// The record up to its two sticks is rows of 32-bit words; the sticks are rows of two SimFixed.
constexpr std::size_t kWordsPerRow = sizeof(Lanes) / sizeof(std::uint32_t);
constexpr std::size_t kWords = offsetof(Input, MoveDir) / sizeof(std::uint32_t);
static_assert(offsetof(Input, MoveDir) % sizeof(Lanes) == 0 && kWordsPerRow == kLanes);
static_assert(sizeof(SimVector2) == sizeof(WideLanes) &&
              offsetof(Input, ShootDir) == offsetof(Input, MoveDir) + sizeof(SimVector2) &&
              sizeof(Input) == offsetof(Input, ShootDir) + sizeof(SimVector2));

// The generator of a slot and tick, the slot as its 64-bit pattern (a slot past the last one drawn
// wraps, never overflows).
[[nodiscard]] simfw::SimRng RngFor(std::uint64_t seed, std::int32_t tick, std::uint64_t slot) noexcept {
  return simfw::SimRng::FromSeed(seed ^ (static_cast<std::uint64_t>(tick) << 8) ^ slot);
}

// Rows become columns: the result's lane r of vector c is lane c of rows[r].
[[nodiscard]] std::array<Lanes, kLanes> Transpose(const Lanes* rows) noexcept {
  const Lanes low01 = __builtin_shufflevector(rows[0], rows[1], 0, 4, 1, 5);
  const Lanes high01 = __builtin_shufflevector(rows[0], rows[1], 2, 6, 3, 7);
  const Lanes low23 = __builtin_shufflevector(rows[2], rows[3], 0, 4, 1, 5);
  const Lanes high23 = __builtin_shufflevector(rows[2], rows[3], 2, 6, 3, 7);
  return {__builtin_shufflevector(low01, low23, 0, 1, 4, 5),
          __builtin_shufflevector(low01, low23, 2, 3, 6, 7),
          __builtin_shufflevector(high01, high23, 0, 1, 4, 5),
          __builtin_shufflevector(high01, high23, 2, 3, 6, 7)};
}

// The word index of a byte offset in the record.
[[nodiscard]] constexpr std::size_t Word(std::size_t offset) noexcept {
  return offset / sizeof(std::uint32_t);
}

// A SimFixed field at `offset` holding each lane's `raw`, sign-extended.
void PutFixed(Lanes (&words)[kWords], std::size_t offset, Lanes raw) noexcept {
  const Lanes sign = __builtin_convertvector(__builtin_convertvector(raw, SignedLanes) >> 31, Lanes);
  words[Word(offset)] = kLittle ? raw : sign;
  words[Word(offset) + 1] = kLittle ? sign : raw;
}

// Each slot's stick at `offset` from its lane's draws of x and y.
void StoreStick(Group out, std::size_t offset, Lanes xDraws, Lanes yDraws) noexcept {
  static_assert(offsetof(SimVector2, x) == 0 && offsetof(SimVector2, y) == sizeof(SimFixed));
  const auto axis = [](WideLanes d) { return WideIntFrom(d, -65536, 65537); };
  const WideLanes xEven = axis(Widen<0>(xDraws));
  const WideLanes yEven = axis(Widen<0>(yDraws));
  const WideLanes xOdd = axis(Widen<1>(xDraws));
  const WideLanes yOdd = axis(Widen<1>(yDraws));
  const WideLanes sticks[kLanes] = {
      __builtin_shufflevector(xEven, yEven, 0, 2), __builtin_shufflevector(xOdd, yOdd, 0, 2),
      __builtin_shufflevector(xEven, yEven, 1, 3), __builtin_shufflevector(xOdd, yOdd, 1, 3)};
  for (int lane = 0; lane < kLanes; ++lane) {
    std::memcpy(reinterpret_cast<unsigned char*>(&out[lane]) + offset, &sticks[lane], sizeof(WideLanes));
  }
}

// The records of slots first .. first + 3 at a tick, from each generator's first kDraws draws.
// Inlined into the batch, where a call a group costs some 5% of the draw.
[[gnu::always_inline]] inline void DrawGroup(std::uint64_t seed, std::int32_t tick, std::uint64_t first,
                                             Group out) noexcept {
  Lanes state[4];
  {
    Lanes rows[kLanes];
    for (int lane = 0; lane < kLanes; ++lane) {
      const simfw::SimRng rng = RngFor(seed, tick, first + static_cast<std::uint64_t>(lane));
      // Built in registers: the state stored as two 8-byte words and loaded back whole waits on both.
      rows[lane] = Lanes{rng.s[0], rng.s[1], rng.s[2], rng.s[3]};
    }
    const std::array<Lanes, kLanes> columns = Transpose(rows);
    std::copy(columns.begin(), columns.end(), state);
  }
  Lanes draws[kDraws];
  for (Lanes& draw : draws) draw = simfw::Xoshiro128StarStarStep(state);

  StoreStick(out, offsetof(Input, MoveDir), draws[0], draws[1]);
  StoreStick(out, offsetof(Input, ShootDir), draws[2], draws[3]);
  Lanes words[kWords]{};  // the carried flags and the padding stay zero
  PutFixed(words, offsetof(Input, shootScale), IntFrom(draws[4], 0, 65537));
  words[Word(offsetof(Input, Run))] = OneIn(draws[5], 3);
  words[Word(offsetof(Input, shootBall))] = OneIn(draws[6], 20);
  words[Word(offsetof(Input, passBall))] = OneIn(draws[7], 20);
  words[Word(offsetof(Input, kickDown))] = OneIn(draws[8], 20);
  words[Word(offsetof(Input, tripBall))] = OneIn(draws[9], 30);
  words[Word(offsetof(Input, trackBall))] = OneIn(draws[10], 10);
  words[Word(offsetof(Input, saveBall))] = OneIn(draws[11], 40);
  // SimButton::FromHeld.
  const Lanes held = OneIn(draws[12], 8);
  constexpr std::size_t kButton = offsetof(Input, GiveMeBall);
  words[Word(kButton + offsetof(simfw::SimButton, releaseTick))] = 1U - held;
  words[Word(kButton + offsetof(simfw::SimButton, pressTick))] = held;
  words[Word(kButton + offsetof(simfw::SimButton, currentTick))] = Lanes{} + 1U;

  // Each row of four words, turned from lanes into slots, is one 16-byte store a record.
  for (std::size_t row = 0; row < kWords / kWordsPerRow; ++row) {
    const std::array<Lanes, kLanes> slots = Transpose(&words[row * kWordsPerRow]);
    for (int lane = 0; lane < kLanes; ++lane) {
      std::memcpy(reinterpret_cast<unsigned char*>(&out[lane]) + row * sizeof(Lanes), &slots[lane],
                  sizeof(Lanes));
    }
  }
}

// The records of slots first .. first + out.size() - 1 (fewer than kLanes), a whole group drawn aside.
[[gnu::noinline]] void DrawPartGroup(std::uint64_t seed, std::int32_t tick, std::uint64_t first,
                                     std::span<Input> out) noexcept {
  std::array<Input, kLanes> group;
  DrawGroup(seed, tick, first, group);
  std::copy_n(group.begin(), out.size(), out.begin());
}

}  // namespace

Input RandomInput(std::uint64_t seed, std::int32_t tick, int slot) {
  Input input;
  DrawPartGroup(seed, tick, static_cast<std::uint64_t>(slot), std::span(&input, 1));
  return input;
}

void RandomInputs(std::uint64_t seed, std::int32_t tick, std::span<Input> inputs) {
  for (std::size_t first = 0; first < inputs.size(); first += kLanes) {
    if (inputs.size() - first >= kLanes) {
      DrawGroup(seed, tick, first, inputs.subspan(first).first<kLanes>());
    } else {
      DrawPartGroup(seed, tick, first, inputs.subspan(first));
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
