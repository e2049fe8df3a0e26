#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <span>

#include "platform/simfw/frame/SimRng.h"
#include "platform/simfw/session/PlayerRecordFormat.h"
#include "sim/bots/BotInput.h"

namespace {

using namespace Sim;

// The draws in their plain form, one generator per slot: the oracle for the four-lane draws.
Input PlainRandomInput(std::uint64_t seed, std::int32_t tick, int slot) {
  simfw::SimRng rng = simfw::SimRng::FromSeed(seed ^ (static_cast<std::uint64_t>(tick) << 8) ^
                                              static_cast<std::uint64_t>(slot));
  const auto axis = [&] { return SimFixed{rng.NextInt(-65536, 65537)}; };
  const auto flag = [&](int oneIn) { return SimBool::From(rng.NextInt(0, oneIn) == 0); };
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
  input.GiveMeBall = simfw::SimButton::FromHeld(rng.NextInt(0, 8) == 0);
  return input;
}

// One slot at a time and every slot of a match at once (groups of four and a partial one), over
// seeds and ticks at the edges and a sweep between.
TEST(RandomInput, DrawsThePlainGeneratorsInputs) {
  std::array<Input, 10> all{};
  int checked = 0;
  for (const std::uint64_t seed :
       {std::uint64_t{0}, std::uint64_t{7}, ~std::uint64_t{0}, std::uint64_t{0x9E3779B97F4A7C15}}) {
    for (std::int32_t tick = -40; tick < 1200; tick += tick < 40 ? 1 : 37) {
      for (const std::size_t players : {std::size_t{1}, std::size_t{4}, std::size_t{10}}) {
        const std::span<Input> inputs(all.data(), players);
        Bots::RandomInputs(seed, tick, inputs);
        for (std::size_t slot = 0; slot < players; ++slot) {
          const Input expected = PlainRandomInput(seed, tick, static_cast<int>(slot));
          ASSERT_EQ(inputs[slot], expected) << seed << " " << tick << " " << slot;
          ASSERT_EQ(Bots::RandomInput(seed, tick, static_cast<int>(slot)), expected);
          ++checked;
        }
      }
    }
  }
  for (const int slot : {19, 1 << 20, -1}) {
    EXPECT_EQ(Bots::RandomInput(3, 5, slot), PlainRandomInput(3, 5, slot)) << slot;
  }
  EXPECT_GT(checked, 6000);
}

}  // namespace
