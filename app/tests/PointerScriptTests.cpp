// The headless client's pointer-event scripts: what a script file holds, what is refused, and a
// whole match whose slot 0 is played through the fight panel from the fixture script.
#include "app/PointerScript.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "app/HeadlessMatch.h"
#include "platform/engine/tests/TestSupport.h"
#include "sim/bots/TeamJoinData.h"

namespace {

namespace fs = std::filesystem;
using app::PointerEvent;

const fs::path kScriptedGoal = fs::path(CORVANE_APP_FIXTURES) / "ScriptedGoal.pointers";

TEST(PointerScript, ReadsTimedTouchesAndSkipsCommentsAndBlankLines) {
  // Six lines give four events, since the comment and the blank line are dropped. The rest vary
  // the layout: leading spaces, a tab as separator, a carriage return before the newline and no
  // newline at the end. Two events at 1.5 are allowed, as times may repeat but not go back.
  const auto events = app::ParsePointerScript(
      "# a tap and a drag\n\n  1.5 down 0 300 300\n1.5 up 0 300.5 300\r\n2 move 3 0 1080\n2.25\tcancel 9 0 0");
  ASSERT_TRUE(events);
  ASSERT_EQ(events->size(), 4u);
  EXPECT_EQ((*events)[0].kind, PointerEvent::Kind::Down);
  EXPECT_EQ((*events)[1].position.x, 300.5f);
  EXPECT_EQ((*events)[2].finger, 3);
  EXPECT_EQ((*events)[2].position.y, 1080.0f);
  EXPECT_EQ((*events)[3].kind, PointerEvent::Kind::Cancel);
  EXPECT_EQ((*events)[3].seconds, 2.25);
  // An empty script is valid and yields an empty list, which differs from the empty result of a
  // refused one.
  EXPECT_TRUE(app::ParsePointerScript("")->empty());
}

TEST(PointerScript, RefusesLinesThatAreNoEventNamingTheLine) {
  struct Case {
    const char* text;
    const char* why;
  };
  const Case cases[] = {
      {"1 down 0 300", "line 1: expected"},
      {"1 down 0 300 300 7", "line 1: expected"},
      {"x down 0 1 1", "line 1: the time is not"},
      {"-1 down 0 1 1", "line 1: the time is not"},
      {"nan down 0 1 1", "line 1: the time is not"},
      {"2 down 0 1 1\n1 up 0 1 1", "line 2: the time goes back"},
      {"1 press 0 1 1", "line 1: unknown action \"press\""},
      {"1 down 10 1 1", "line 1: the finger is not 0..9"},
      {"1 down -1 1 1", "line 1: the finger is not 0..9"},
      {"# ok\n1 down 0 1 inf", "line 2: the position is not two numbers"},
      {"1 down 0 1e 1", "line 1: the position is not two numbers"},
  };
  for (const Case& c : cases) {
    // A capture per case keeps an earlier case's message from satisfying the search below.
    engine::testing_support::LogCapture logs;
    EXPECT_FALSE(app::ParsePointerScript(c.text)) << c.text;
    EXPECT_NE(logs.Text().find(c.why), std::string::npos) << c.text << ": " << logs.Text();
  }
  engine::testing_support::LogCapture logs;
  EXPECT_FALSE(app::ReadPointerScript("/no/such/pointer/script"));
  EXPECT_FALSE(app::ReadPointerScript(fs::temp_directory_path()));
  EXPECT_NE(logs.Text().find("a directory"), std::string::npos);
  EXPECT_TRUE(app::ReadPointerScript(kScriptedGoal));
}

TEST(PointerScript, AScriptThatCannotBeReadFailsTheMatchBeforeItStarts) {
  app::HeadlessMatchOptions options;
  options.pointerScript = "/no/such/pointer/script";
  EXPECT_FALSE(app::RunHeadlessMatch(options).ok);
  // The script is now readable, so this refusal comes from the input log requested beside it.
  options.pointerScript = kScriptedGoal;
  options.writeLog = fs::temp_directory_path() / "never-written.log";
  EXPECT_FALSE(app::RunHeadlessMatch(options).ok);
  // The refusal has to come before the log is opened, or a file would be left behind.
  EXPECT_FALSE(fs::exists(options.writeLog));
}

// The client binary with its slot 0 played only through the fight panel: from the fixture script,
// the scripted run and shot score for red, by the player the pointers drove; from a script without
// events the same match has no goal (slot 0 has no headless player to score for it).
TEST(PointerScript, TheHeadlessClientPlaysAScriptedGoalThroughTheFightPanel) {
  const fs::path folder = fs::temp_directory_path() / ("pointer-goal-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // client reads it.
  std::ofstream(folder / "still.pointers") << "# no touches\n";
  // Runs the client once, puts its output in `text` and returns its exit code. Both runs share
  // out.txt, so the text is read before the next run overwrites it.
  const auto play = [&](const fs::path& script, std::string& text) {
    const fs::path out = folder / "out.txt";
    // Standard output is redirected before standard error is joined to it; in the other order the
    // errors would miss the file.
    const std::string command = std::string(CORVANE_CLIENT_BINARY) +
                                " --red 1 --blue 0 --half-seconds 20 --pointer-script " + script.string() + " > " +
                                out.string() + " 2>&1";
    const int status = std::system(command.c_str());
    std::stringstream read;
    read << std::ifstream(out).rdbuf();
    text = read.str();
    // `std::system` returns a wait status, not the exit code. Anything but a normal exit becomes
    // -1 and so fails the comparison with 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  std::string scripted, still;
  EXPECT_EQ(play(kScriptedGoal, scripted), 0) << scripted;
  EXPECT_EQ(play(folder / "still.pointers", still), 0) << still;
  // Both outputs are already in strings, and the checks above do not abort the test, so the folder
  // is removed even when a run failed.
  fs::remove_all(folder);
  const std::string scorer = "goal for red: scorer " + std::to_string(Sim::Bots::JoinDataForTeams(0, 1).playerId);
  EXPECT_NE(scripted.find(scorer), std::string::npos) << scripted;
  EXPECT_NE(scripted.find("game over: red 1 - 0 blue"), std::string::npos) << scripted;
  // The control run: with the same teams and half length but no touches red stays at 0, so the
  // goal above is owed to the script.
  EXPECT_NE(still.find("game over: red 0 - 0 blue"), std::string::npos) << still;
  EXPECT_EQ(scripted.find("not exists"), std::string::npos) << "a script function the panel calls is missing";
}

}  // namespace
