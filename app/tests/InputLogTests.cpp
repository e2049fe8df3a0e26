/*
 * Writes one log per pair of team sizes and checks that reading it back succeeds only for sizes a
 * match can have.
 */
#include "app/InputLog.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace {

TEST(InputLog, ReadsOnlyTeamSizesAMatchCanHave) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("input-log-" + std::to_string(::getpid()) + ".log");
  // Sizes whose sum overflows (a fuzzer's header) are rejected like any other bad size.
  const struct {
    // The bounds lie between 10 + 10, which is read, and 11 + 10, which is not; 0 + 0 is refused
    // too.
    std::int32_t red, blue;
    bool read;
  } cases[] = {{10, 10, true}, {1, 0, true},          {0, 0, false},         {11, 10, false},
               {-1, 2, false}, {INT32_MAX, 1, false}, {1, INT32_MAX, false}, {INT32_MAX, INT32_MAX, false}};
  for (const auto& [red, blue, read] : cases) {
    SCOPED_TRACE(std::to_string(red) + " + " + std::to_string(blue));
    app::InputLogWriter writer;
    // The writer accepts bad sizes, so it is the reader that has to refuse them.
    ASSERT_TRUE(writer.Open(file, {.redPlayers = red, .bluePlayers = blue}));
    ASSERT_TRUE(writer.Close());
    EXPECT_EQ(app::ReadInputLog(file).has_value(), read);
  }
  std::filesystem::remove(file);
}

}  // namespace
