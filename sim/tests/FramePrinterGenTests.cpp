/*
 * Runs a two-player match for two ticks, dumps its frame as text and looks for known fragments in
 * it. The printer learns the Sim types from FramePrinterGen::Register, so that call comes before
 * the dump. The last part prints single values without a frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/simfw/frame/FramePrinter.h"
#include "sim/bots/TeamJoinData.h"
#include "sim/data/QAnimationClipManager.h"
#include "sim/record/QFSMAnimatorEnum.h"
#include "sim/setup/FramePrinterGen.h"
#include "sim/tests/MatchTestData.h"

namespace Sim {
namespace {

using Testing::Assets;
using Testing::MatchDriver;

TEST(FramePrinterGen, DumpsTheMatchWithEnumNamesAssetsEntitiesAndHeapElements) {
  MatchDriver match(Assets().database, 2);
  match.Join(0, Bots::JoinDataFor(0, 2));
  match.Join(1, Bots::JoinDataFor(1, 2));
  match.Steps(2);
  simfw::FramePrinter printer;
  FramePrinterGen::Register(printer);
  const std::string dump = printer.Dump(match.Frame());

  // Matched exactly, with leading spaces, field order and separators, so renaming or reordering a
  // printed field fails here. Several fragments stop just before a value, which leaves that value
  // unchecked.
  for (const char* expected : {
           "  Sim.GameManager {CurPlayerId: ",
           "openBallTeamFlag: RedTeam, gameData: Asset 1001, ",
           "spawnPosition: {blueARTPos: unallocated, blueRTPos: [Entity ",
           "  RoleBase {formation: None, ",
           "roleTypeEnum: Kestrovan, teamFlag: RedTeam, roleData: Asset 1002, ",
           "  QFSMAnimatorManager {playerRef: 1, afterState: ",
           "  TimelineDataManager {roleTimelineDataList: {Kestrovan: {data: {3: Asset 1011, 7: Asset 1012, "
           "11: Asset 1013}}}",
           "  Sim.Timer {name: ",
       }) {
    EXPECT_NE(dump.find(expected), std::string::npos) << expected << "\n" << dump;
  }

  // PrintValue appends to the string, so four results and the spaces between them build up one
  // line for a single comparison.
  std::string out;
  EXPECT_TRUE(printer.PrintValue(out, static_cast<TeamFlag>(9)));  // outside the members: its number
  out += ' ';
  EXPECT_TRUE(printer.PrintValue(out, QFSMAnimatorEnum::TestFancy));
  out += ' ';
  EXPECT_TRUE(printer.PrintValue(out, GameTimerEnum::ToHalfOverWaitTime));
  out += ' ';
  EXPECT_TRUE(printer.PrintValue(out, AssetRefClipData{simfw::AssetId{}}));
  EXPECT_EQ(out, "9 TestFancy ToHalfOverWaitTime none");
}

}  // namespace
}  // namespace Sim
