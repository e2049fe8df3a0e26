#include "sim/bots/BotInput.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace Sim {
namespace {

// Benchmarks, fuzz seeds and replay tests draw their inputs from RandomInput: the same seed, tick and
// slot must give the same record on every build. Every byte of a spread of records is folded into one
// hash (FNV-1a), against its value when the draw was written.
TEST(RandomInput, RecordsOfSeveralSeedsTicksAndSlotsKeepTheirGoldenHash) {
  constexpr std::array<std::uint64_t, 3> kSeeds{0, 7, 0x8000000000000005ULL};
  constexpr std::array<std::int32_t, 4> kTicks{0, 9, 30001, -3};
  std::uint64_t hash = 0xCBF29CE484222325ULL;
  for (const std::uint64_t seed : kSeeds) {
    for (const std::int32_t tick : kTicks) {
      for (int slot = 0; slot < 20; ++slot) {
        const Input input = Bots::RandomInput(seed, tick, slot);
        std::array<unsigned char, sizeof(Input)> bytes{};
        std::memcpy(bytes.data(), &input, sizeof(Input));
        for (const unsigned char byte : bytes) hash = (hash ^ byte) * 0x100000001B3ULL;
      }
    }
  }
  EXPECT_EQ(hash, 0xECB222BA26B4AA9EULL);
}

// The batch steps four slots' generators side by side: every slot of every count, a part group of
// slots included, gets its own RandomInput.
TEST(RandomInputs, GiveEachSlotItsRandomInput) {
  for (const std::size_t count : {1U, 3U, 4U, 5U, 10U, 20U}) {
    std::array<Input, 20> inputs{};
    Bots::RandomInputs(7, 9001, std::span(inputs).first(count));
    for (std::size_t slot = 0; slot < inputs.size(); ++slot) {
      const Input expected = slot < count ? Bots::RandomInput(7, 9001, static_cast<int>(slot)) : Input{};
      EXPECT_EQ(inputs[slot], expected) << count << " slots, slot " << slot;
    }
  }
}

}  // namespace
}  // namespace Sim
