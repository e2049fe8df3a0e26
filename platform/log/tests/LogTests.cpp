/*
 * Checks ParseLevel both ways: accepted names yield their level, and near misses yield nullopt.
 */
#include "platform/log/Log.h"

#include <gtest/gtest.h>

TEST(LogParseLevel, KnownNamesMapToLevels) {
  const std::pair<const char*, spdlog::level::level_enum> cases[] = {
      {"trace", spdlog::level::trace}, {"debug", spdlog::level::debug}, {"info", spdlog::level::info},
      {"warn", spdlog::level::warn},   {"error", spdlog::level::err},   {"critical", spdlog::level::critical},
      {"off", spdlog::level::off},
  };
  for (const auto& [name, level] : cases) {
    EXPECT_EQ(logging::ParseLevel(name), level) << name;
  }
}

TEST(LogParseLevel, UnknownNamesAreRejected) {
  // Matching is exact, so other case, a trailing space and spdlog's own spellings "warning" and
  // "err" count as unknown.
  for (const char* name : {"", "INFO", "warning", "err", "info "}) {
    EXPECT_FALSE(logging::ParseLevel(name).has_value()) << '"' << name << '"';
  }
}
