#include "sim/bots/BotInput.h"
#include "sim/bots/DrawLanes.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>
#include <vector>

#include "platform/simfw/frame/SimRng.h"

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

// The lanes' forms of the generator's integer and one-in-n draws give its own answers where a shortcut
// slips: at, just below and just above each bound (odd and even ones), and at the ends of the range.
TEST(DrawLanes, IntFromAndOneInGiveTheGeneratorsAnswersAtEveryEdge) {
  using simfw::SimRng;
  const auto check = [](const std::vector<std::uint32_t>& draws, std::uint32_t n) {
    constexpr std::array<std::pair<std::int32_t, std::int32_t>, 4> kRanges{
        {{-65536, 65537},
         {0, 65537},
         {0, 1},
         {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()}}};
    for (std::size_t first = 0; first + Bots::kLanes <= draws.size(); ++first) {
      const Bots::Lanes d{draws[first], draws[first + 1], draws[first + 2], draws[first + 3]};
      const Bots::Lanes oneIn = Bots::OneIn(d, n);
      for (int lane = 0; lane < Bots::kLanes; ++lane) {
        EXPECT_EQ(oneIn[lane], SimRng::OneInFrom(d[lane], n) ? 1U : 0U) << "n " << n << " draw " << d[lane];
      }
      for (const auto& [min, max] : kRanges) {
        const Bots::Lanes drawn = Bots::IntFrom(d, min, max);
        for (int lane = 0; lane < Bots::kLanes; ++lane) {
          EXPECT_EQ(static_cast<std::int32_t>(drawn[lane]), SimRng::IntFrom(d[lane], min, max))
              << "range " << min << ".." << max << " draw " << d[lane];
        }
      }
    }
  };
  for (const std::uint32_t n : {2U, 3U, 7U, 8U, 10U, 20U, 30U, 40U, 0x7FFFFFFFU, 0x80000000U, 0xFFFFFFFFU}) {
    const auto bound = static_cast<std::uint32_t>(((std::uint64_t{1} << 32) + n - 1) / n);
    check({0U, 1U, bound - 1, bound, bound + 1, 0x7FFFFFFFU, 0x80000000U, 0x80000000U + bound - 1,
           0x80000000U + bound, 0xFFFFFFFEU, 0xFFFFFFFFU},
          n);
  }
}

// A slot at either end of the int range draws as any other (the sanitizer build checks that the
// lanes' slots past it wrap rather than overflow), and lane 0 is the slot's own generator.
TEST(RandomInput, SlotsAtTheEndsOfTheRangeDrawTheirOwnRecords) {
  const Input first = Bots::RandomInput(7, 9, 0);
  for (const int slot : {std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), -1}) {
    const Input input = Bots::RandomInput(7, 9, slot);
    const Input again = Bots::RandomInput(7, 9, slot);
    EXPECT_EQ(std::memcmp(&input, &again, sizeof(Input)), 0) << slot;
    EXPECT_NE(std::memcmp(&input, &first, sizeof(Input)), 0) << slot;
  }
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
