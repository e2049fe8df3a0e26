#pragma once
// The score of a half's end or of the game's: what the scripts read after a half over or game over.
#include <cstdint>

namespace Match {

struct GameScore {
  std::int32_t redScore = 0;
  std::int32_t blueScore = 0;
};

}  // namespace Match
