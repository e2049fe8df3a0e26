#include "app/HeadlessMatch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "app/InputLog.h"
#include "framework/config/AppConst.h"

namespace {

// A folder of this test process, removed at the end.
struct TempFolder {
  TempFolder()
      : path(std::filesystem::temp_directory_path() / ("headless-match-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path);
  }
  ~TempFolder() { std::filesystem::remove_all(path); }
  std::filesystem::path path;
};

app::HeadlessMatchOptions ShortMatch() {
  app::HeadlessMatchOptions options;
  options.redPlayers = 2;
  options.bluePlayers = 1;
  options.seed = 11;
  options.halfSeconds = 15;
  options.rollbackDelay = 3;
  options.checkInvariants = true;
  return options;
}

TEST(HeadlessMatch, PlaysToTheEndAndItsLogReplaysToTheSameChecksums) {
  TempFolder folder;
  app::HeadlessMatchOptions options = ShortMatch();
  options.writeLog = folder.path / "match.log";
  const app::HeadlessMatchResult played = app::RunHeadlessMatch(options);
  ASSERT_TRUE(played.ok);
  EXPECT_GT(played.ticks, 2 * 15 * 30);
  EXPECT_EQ(played.invariantBreaches, 0);
  EXPECT_EQ(played.report.red.goals, played.redScore);
  EXPECT_EQ(played.report.blue.goals, played.blueScore);
  EXPECT_GT(played.report.red.possessionTicks + played.report.blue.possessionTicks, 0);
  // Presented: kick-off scenes (at least at the start of each half), a goal scene per goal, and the
  // winning team's scene, closed through the scripts.
  EXPECT_EQ(played.cutScenes.goals, played.redScore + played.blueScore);
  EXPECT_GE(played.cutScenes.kickOffs, 2);
  EXPECT_EQ(played.cutScenes.wins, 1);
  EXPECT_EQ(played.cutScenes.winClosed, 1);
  // The first session's battle scene showed every role on its model and the ball, in step with the
  // match on every step.
  EXPECT_EQ(played.views.roles, 3);
  EXPECT_EQ(played.views.boundRoles, 3);
  EXPECT_TRUE(played.views.ball);
  EXPECT_EQ(played.views.breaches, 0);

  const auto log = app::ReadInputLog(options.writeLog);
  ASSERT_TRUE(log);
  EXPECT_EQ(log->header.bluePlayers, 1);
  EXPECT_GE(log->checksums.size(), static_cast<std::size_t>(played.ticks - 8));

  app::HeadlessMatchOptions replay;  // the settings come from the log
  replay.replayLog = options.writeLog;
  replay.checkInvariants = true;
  const app::HeadlessMatchResult replayed = app::RunHeadlessMatch(replay);
  EXPECT_TRUE(replayed.ok);
  EXPECT_EQ(replayed.ticks, played.ticks);
  EXPECT_EQ(replayed.checksum, played.checksum);
  EXPECT_EQ(replayed.redScore, played.redScore);
  EXPECT_EQ(replayed.blueScore, played.blueScore);
}

TEST(HeadlessMatch, RejectsDamagedLogsAndReportsADivergingReplay) {
  TempFolder folder;
  app::HeadlessMatchOptions options = ShortMatch();
  options.halfSeconds = 2;
  options.writeLog = folder.path / "match.log";
  ASSERT_TRUE(app::RunHeadlessMatch(options).ok);
  const auto size = std::filesystem::file_size(options.writeLog);

  const auto copyWith = [&](const char* name, auto change) {
    const auto to = folder.path / name;
    std::filesystem::copy_file(options.writeLog, to);
    change(to);
    return to;
  };
  const auto truncated = copyWith("truncated.log", [&](const auto& f) { std::filesystem::resize_file(f, size - 3); });
  const auto foreign = copyWith("foreign.log", [&](const auto& f) {
    std::fstream(f, std::ios::in | std::ios::out | std::ios::binary).write("XXXX", 4);
  });
  // A log of the rules before version 2 would diverge: refused.
  const auto older = copyWith("older.log", [&](const auto& f) {
    const std::int32_t version = 1;
    std::fstream(f, std::ios::in | std::ios::out | std::ios::binary)
        .seekp(4)
        .write(reinterpret_cast<const char*>(&version), sizeof version);
  });
  const auto missing = folder.path / "none.log";
  for (const auto& file : {truncated, foreign, older, missing, folder.path}) {
    SCOPED_TRACE(file.string());
    EXPECT_FALSE(app::ReadInputLog(file));
    app::HeadlessMatchOptions replay;
    replay.replayLog = file;
    EXPECT_FALSE(app::RunHeadlessMatch(replay).ok);
  }

  // The same inputs with one tick's checksum altered: the replay plays on but reports the divergence.
  auto log = app::ReadInputLog(options.writeLog);
  ASSERT_TRUE(log);
  const auto altered = folder.path / "altered.log";
  app::InputLogWriter writer;
  ASSERT_TRUE(writer.Open(altered, log->header));
  for (const auto& [key, input] : log->inputs) writer.AddInput(key.first, key.second, input);
  for (const auto& [tick, checksum] : log->checksums) writer.AddChecksum(tick, tick == 100 ? checksum ^ 1 : checksum);
  ASSERT_TRUE(writer.Close());
  app::HeadlessMatchOptions replay;
  replay.replayLog = altered;
  EXPECT_FALSE(app::RunHeadlessMatch(replay).ok);
}

// A log that cannot be created or written fails the match (the client exits 1) instead of passing
// for a recorded one; a full disk stops the match early.
TEST(HeadlessMatch, FailsWhenItsLogCannotBeWritten) {
  TempFolder folder;
  for (const std::filesystem::path& file :
       {folder.path, folder.path / "no-such-folder" / "match.log", std::filesystem::path("/dev/full")}) {
    SCOPED_TRACE(file.string());
    app::HeadlessMatchOptions options = ShortMatch();
    options.writeLog = file;
    const app::HeadlessMatchResult result = app::RunHeadlessMatch(options);
    EXPECT_FALSE(result.ok);
    EXPECT_LT(result.ticks, 2 * 15 * 30) << "stopped early";
  }
}

// In debug mode the plan's dummies join and leave the running match; the same match played again
// sees the same dummies and ends on the same checksum.
TEST(HeadlessMatch, DebugDummiesJoinAndLeaveTheRunningMatch) {
  Corvane::AppConst::DebugMode = true;
  app::HeadlessMatchOptions options = ShortMatch();
  options.halfSeconds = 3;
  options.emptySeats = 2;
  std::string error;
  options.dummies = DevTools::DummyRolePlan::Parse("40:team,41:enemy,60:delete,61:delete", error);
  ASSERT_TRUE(options.dummies) << error;
  const app::HeadlessMatchResult first = app::RunHeadlessMatch(options);
  const app::HeadlessMatchResult again = app::RunHeadlessMatch(options);
  Corvane::AppConst::DebugMode = false;
  ASSERT_TRUE(first.ok);
  ASSERT_EQ(first.dummyStory.size(), 4U);
  EXPECT_NE(first.dummyStory[0].find("dummy 1003 joins red in slot 3"), std::string::npos) << first.dummyStory[0];
  EXPECT_NE(first.dummyStory[1].find("joins blue in slot 4"), std::string::npos) << first.dummyStory[1];
  EXPECT_NE(first.dummyStory[2].find("leaves"), std::string::npos);
  EXPECT_EQ(again.dummyStory, first.dummyStory);
  EXPECT_EQ(again.checksum, first.checksum);

  options.writeLog = "match.log";  // a log holds no commands
  EXPECT_FALSE(app::RunHeadlessMatch(options).ok);
}

TEST(HeadlessMatch, TheHudShowsKickOffGoalsHalfTimeAndTheEndAsTheMatchPlaysThem) {
  const app::HeadlessMatchResult played = app::RunHeadlessMatch(ShortMatch());
  ASSERT_TRUE(played.ok);
  ASSERT_GT(played.redScore + played.blueScore, 0) << "the fixed match scores";
  ASSERT_FALSE(played.hud.empty());
  const auto& first = played.hud.front();
  EXPECT_EQ(first.what, "kick-off");
  EXPECT_EQ(first.hud.mineScore, "0");
  EXPECT_EQ(first.hud.enemyScore, "0");
  EXPECT_FALSE(first.hud.tipShown);
  EXPECT_EQ(first.hud.clock, "45:00");  // the simulated half shown as a football half

  int goals = 0, halfTimes = 0;
  for (const auto& moment : played.hud) {
    SCOPED_TRACE(moment.what + " " + moment.hud.tip);
    EXPECT_EQ(moment.hud.clock.size(), 5U);
    if (moment.what == "goal") {
      ++goals;
      EXPECT_TRUE(moment.hud.tipShown);
      EXPECT_TRUE(moment.hud.tip == "红队进球" || moment.hud.tip == "蓝队进球");
    } else if (moment.what == "half time") {
      ++halfTimes;
      EXPECT_TRUE(moment.hud.tipShown);
      EXPECT_EQ(moment.hud.tip.rfind("中场休息", 0), 0U);
      EXPECT_EQ(moment.hud.clock, "00:00");
    } else if (moment.what == "kick-off") {
      EXPECT_FALSE(moment.hud.tipShown);
    }
  }
  EXPECT_EQ(goals, played.redScore + played.blueScore);
  EXPECT_EQ(halfTimes, 1);
  // The local player (slot 0) is red: its score is red's.
  const auto& last = played.hud.back();
  EXPECT_EQ(last.what, "game over");
  EXPECT_FALSE(last.hud.tipShown);
  EXPECT_EQ(last.hud.mineScore, std::to_string(played.redScore));
  EXPECT_EQ(last.hud.enemyScore, std::to_string(played.blueScore));
}

}  // namespace
