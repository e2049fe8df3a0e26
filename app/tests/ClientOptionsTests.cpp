/*
 * Checks how a command line, passed as a list of words without the program name, turns into either
 * filled options or an error text. Each test parses its own lists and shares no state with the
 * others. The result's `options` tests false on refusal, so the accepting tests assert it before
 * reading fields, while the refusing ones look at `error` instead.
 */
#include "app/ClientOptions.h"

#include <gtest/gtest.h>

using app::ParseClientOptions;

TEST(ClientOptions, DefaultsWithoutArguments) {
  const auto parsed = ParseClientOptions({});
  ASSERT_TRUE(parsed.options);
  EXPECT_EQ(parsed.options->frames, 60);
  // Unset, not zero: the field is an optional, so "no duration given" stays distinguishable from a
  // given number.
  EXPECT_FALSE(parsed.options->seconds);
  EXPECT_TRUE(parsed.options->configPath.empty());
  EXPECT_FALSE(parsed.options->engineLoop) << "the headless match is the default job";
  EXPECT_EQ(parsed.options->logLevel, spdlog::level::info);
}

TEST(ClientOptions, ReadsEveryFlag) {
  const auto parsed = ParseClientOptions({"--frames", "120", "--seconds", "2.25", "--config", "game.ini",
                                          "--data-folder", "dev", "--log-level", "debug", "--help"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  EXPECT_EQ(parsed.options->frames, 120);
  // Falling back to 0 turns a missing value into a failed comparison instead of a read of an empty
  // optional.
  EXPECT_DOUBLE_EQ(parsed.options->seconds.value_or(0), 2.25);
  EXPECT_EQ(parsed.options->configPath, "game.ini");
  EXPECT_EQ(parsed.options->dataFolder, "dev");
  // No word in the list names the engine loop, yet it is off by default, so other flags given here
  // switch it on.
  EXPECT_TRUE(parsed.options->engineLoop);
  EXPECT_EQ(parsed.options->logLevel, spdlog::level::debug);
  EXPECT_TRUE(parsed.options->showHelp);
}

TEST(ClientOptions, RejectsBadCommandLines) {
  // Covers a missing value, a bad or out-of-range value, and an unknown flag with and without a
  // value. In the pair `--check-invariants --frames` the first is a switch that takes no value, so
  // `--frames` is the one left without its number.
  const std::vector<std::vector<std::string>> cases = {
      {"--frames"},          {"--frames", "-1"},      {"--frames", "12x"},  {"--seconds", "1.2345"},
      {"--seconds", "-1"},   {"--log-level", "loud"}, {"--bogus"},          {"--bogus", "1"},
      {"--check-invariants", "--frames"},
      {"--empty-seats", "20"}, {"--debug-dummies", "10:fly"},
  };
  for (const auto& args : cases) {
    const auto parsed = ParseClientOptions(args);
    EXPECT_FALSE(parsed.options) << args.front();
    EXPECT_FALSE(parsed.error.empty());
  }
}

// What a replay takes from its log may not be given beside it; the rest may.
TEST(ClientOptions, ReplayRefusesTheSettingsItTakesFromItsLog) {
  // Each flag gets the value "1", so a refusal cannot come from a missing value; the exact error
  // text then pins it to the conflict with the replay.
  for (const char* flag : {"--red", "--blue", "--seed", "--half-seconds", "--rollback-delay"}) {
    const auto parsed = ParseClientOptions({"--replay-log", "match.log", flag, "1"});
    EXPECT_FALSE(parsed.options) << flag;
    EXPECT_EQ(parsed.error,
              std::string(flag) + " cannot be given with --replay-log: a replay takes it from its log");
  }
  const auto parsed =
      ParseClientOptions({"--check-invariants", "--replay-log", "match.log", "--write-log", "again.log"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  EXPECT_TRUE(parsed.options->match.checkInvariants);
  EXPECT_EQ(parsed.options->match.replayLog, "match.log");
  // Off unless given, so the true above really comes from the command line.
  EXPECT_FALSE(ParseClientOptions({}).options->match.checkInvariants);
}

TEST(ClientOptions, ReadsTheDebugDummies) {
  // Commas separate the steps of the plan: `90:team` and `95:delete` make the two counted below.
  const auto parsed = ParseClientOptions({"--empty-seats", "2", "--debug-dummies", "90:team,95:delete"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  EXPECT_EQ(parsed.options->match.emptySeats, 2);
  ASSERT_TRUE(parsed.options->match.dummies);
  EXPECT_EQ(parsed.options->match.dummies->steps.size(), 2U);
  EXPECT_FALSE(ParseClientOptions({}).options->match.dummies);
}

// A pointer script plays slot 0 itself, so an input log (which would record or replay other inputs
// for it) is refused beside it.
TEST(ClientOptions, PointerScriptPlaysTheMatchWithoutAnInputLog) {
  const auto parsed = ParseClientOptions({"--red", "1", "--blue", "0", "--pointer-script", "goal.pointers"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  EXPECT_EQ(parsed.options->match.pointerScript, "goal.pointers");
  EXPECT_FALSE(parsed.options->engineLoop);
  for (const char* log : {"--write-log", "--replay-log"}) {
    const auto refused = ParseClientOptions({"--pointer-script", "goal.pointers", log, "match.log"});
    EXPECT_FALSE(refused.options) << log;
    EXPECT_EQ(refused.error, "--pointer-script cannot be given with an input log: the script plays slot 0 itself");
  }
  // Without a file name after it the flag is refused, even with no other flag beside it.
  EXPECT_FALSE(ParseClientOptions({"--pointer-script"}).options);
}
