// The defence states driven by the room's net frames: what the hero shows, what its machine is
// told, and what the scripts hear.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framesync/roles/LeadCtrl.h"
#include "framesync/roles/SyncCtrl.h"
#include "framesync/states/defence/SyncRoleStateBeiQiangQiu.h"
#include "framesync/states/defence/SyncRoleStateChanQiu.h"
#include "framesync/states/defence/SyncRoleStateQiangQiu.h"
#include "framesync/testing/NetFrameRoom.h"
#include "presentation/effects/EffectBase.h"

namespace FrameSync {
namespace {

using testing_support::NetFrameRoom;
using testing_support::RecordingFSM;
using Trace = std::vector<std::string>;

// Reads an animator bool of the machine's hero. The test controller has one such parameter per
// RoleState member, so `name` has to be a member's name.
bool Bool(RecordingFSM& fsm, const char* name) { return fsm.CurrRoleCtrl()->m_anim->GetBool(name); }

class SyncRoleStateChanQiuTest : public NetFrameRoom {};

// Three starts in one plan: the tackle on frame 2, the slide on 5, getting up on 7. The tackle and
// getting up send nothing on their start frame, while the slide already sends on frame 5, with 124
// once ahead of the 123 that repeats.
TEST_F(SyncRoleStateChanQiuTest, TheTackleRunsItsThreePhasesOnTheRoomsNetFrames) {
  RecordingFSM& lead = Make<LeadCtrl>("lead", 2);
  // The attributes are keyed by hero id and must match the id given to Make; for an unknown key
  // the hub falls back to its own few values or 0.
  hub.attributes[{2, "ChanQiuDis"}] = 6.0f;
  hub.attributes[{2, "ChanQiuSpeed"}] = 10.0f;
  Plan("RoomFrameManager.plan = { [2] = { {lead, RoleState.ChanQiu} }, [5] = { {lead, RoleState.ChanQiuStalled} },"
       " [7] = { {lead, RoleState.ChanQiuUp} } }");
  EXPECT_EQ(Drive(1, 4, lead), (Trace{"", "", "122", "122"}));  // nothing on the start frame itself
  EXPECT_TRUE(Bool(lead, "ChanQiu"));
  EXPECT_EQ(Drive(5, 6, lead), (Trace{"124 123", "123"}));
  EXPECT_FALSE(Bool(lead, "ChanQiu"));
  EXPECT_TRUE(Bool(lead, "ChanQiuStalled"));
  // A 1.2 s clip over a 6 / 10 s slide.
  EXPECT_FLOAT_EQ(lead.CurrRoleCtrl()->m_anim->GetFloat("ChanQiuMultiplier"), 2.0f);
  EXPECT_EQ(Drive(7, 9, lead), (Trace{"", "104", "104"}));  // joystick idle: stop
  // Still set on frame 9: the state keeps sending 104 but does not leave by itself, it waits for
  // the room to start another.
  EXPECT_TRUE(Bool(lead, "ChanQiuUp"));
  // Hero 2 slid into nobody: its streak is cleared.
  EXPECT_EQ(Calls(), "ClearTackleSuccess");
  EXPECT_EQ(CountLogged("没有铲到人=====>清空连续铲球数量数据"), 1);

  // Second run with the joystick held: the same state now sends 105 with a direction instead of
  // 104.
  hub.joystickDir = {1, 0, 0};
  Plan("RoomFrameManager.plan = { [20] = { {lead, RoleState.ChanQiuUp} } }");
  // Leaves the getting-up state of the first run, so that frame 20 enters it afresh and chooses
  // again between stopping and walking.
  lead.ChangeState(RoleState::Idle);
  EXPECT_EQ(Drive(20, 22, lead), (Trace{"", "105:v", "105:v"}));
  // Letting go of the joystick changes nothing any more: the choice made after the start frame
  // holds until the state ends.
  hub.joystickDir = {};
  EXPECT_EQ(Drive(23, 23, lead), Trace{"105:v"});  // walking on for good
}

// An effect that keeps what it is asked.
class RecordingEffect final : public Presentation::EffectBase {
 public:
  void ChangeEmissionEnable(bool on) override { asked += on ? "on " : "off "; }
  std::string asked;
};

// The local hero goes through all three phases, while the remote one breaks off its tackle for
// Idle on frame 3, so an end by interruption is covered as well as the normal course.
TEST_F(SyncRoleStateChanQiuTest, TheTackleEffectEmitsThroughTheSlideAndEveryPhaseEndStopsIt) {
  RecordingFSM& lead = Make<LeadCtrl>("lead", 2);
  RecordingFSM& remote = Make<SyncCtrl>("remote", 3);
  auto* leadEffect = lead.CurrRoleCtrl()->GetGameObject()->AddComponent<RecordingEffect>();
  auto* remoteEffect = remote.CurrRoleCtrl()->GetGameObject()->AddComponent<RecordingEffect>();
  // Assigned directly, as the effects were added after the heroes' first frame.
  lead.CurrRoleCtrl()->m_CurChanQiuEffect = leadEffect;
  remote.CurrRoleCtrl()->m_CurChanQiuEffect = remoteEffect;
  Plan("RoomFrameManager.plan = { [2] = { {lead, RoleState.ChanQiu}, {remote, RoleState.ChanQiu} },"
       " [3] = { {remote, RoleState.Idle} }, [5] = { {lead, RoleState.ChanQiuStalled} },"
       " [7] = { {lead, RoleState.ChanQiuUp} } }");
  Drive(2, 4, lead);
  // Entering the tackle asks nothing of the effect; it is leaving it, on frame 5, that gives the
  // first "off".
  EXPECT_EQ(leadEffect->asked, "");
  EXPECT_EQ(remoteEffect->asked, "off ");  // the remote hero's tackle ended on frame 3
  Drive(5, 6, lead);
  EXPECT_EQ(leadEffect->asked, "off on ");  // the tackle's end, then the slide
  Drive(7, 7, lead);
  // The last "off" comes from the end of the slide on frame 7, not from getting up running its
  // course.
  EXPECT_EQ(leadEffect->asked, "off on off ");
  EXPECT_EQ(remoteEffect->asked, "off ");
}

// Shows how the hits of a slide are counted, going by the heroes in range and the cover record,
// which is keyed by player id. The slide is entered and left directly, with no net frames, since
// that is enough for the report.
TEST_F(SyncRoleStateChanQiuTest, TheSlideOfHeroTwoReportsItsStreakFromTheRangeRecord) {
  RecordingFSM& lead = Make<LeadCtrl>("lead", 2);
  auto* range = lead.CurrRoleCtrl()->GetGameObject()->AddComponent<RoleColliderRange>();
  lead.CurrRoleCtrl()->m_ColliderRange = range;
  RecordingFSM& other = Make<SyncCtrl>("other", 3);
  RecordingFSM& third = Make<SyncCtrl>("third", 4);
  other.CurrRoleCtrl()->m_PlayerId = 30;
  third.CurrRoleCtrl()->m_PlayerId = 40;
  struct Case {
    std::vector<CtrlBase*> inRange;
    std::map<int, bool> cover;
    bool shiXueTieWei;
    const char* calls;
  };
  // With an empty cover record the heroes in range count, so two of them give AddTackleSuccess:2.
  // With entries in the record the uncovered ones count: players 30 and 40 in range and only {30,
  // false} recorded give 1. A count of zero clears the streak, except with shiXueTieWei on, when
  // no call is made.
  const Case cases[] = {
      {{}, {}, false, "ClearTackleSuccess"},
      {{}, {}, true, ""},
      {{other.CurrRoleCtrl()}, {}, false, "AddTackleSuccess:1"},
      {{other.CurrRoleCtrl()}, {{30, false}}, false, "AddTackleSuccess:1"},
      {{other.CurrRoleCtrl()}, {{30, true}}, false, "ClearTackleSuccess"},
      {{other.CurrRoleCtrl()}, {{30, true}}, true, ""},
      {{other.CurrRoleCtrl(), third.CurrRoleCtrl()}, {{30, false}}, false, "AddTackleSuccess:1"},
      {{other.CurrRoleCtrl(), third.CurrRoleCtrl()}, {}, true, "AddTackleSuccess:2"},
  };
  for (const Case& c : cases) {
    range->m_InRangeRole.assign(c.inRange.begin(), c.inRange.end());
    range->m_TackleCoverDic = c.cover;
    hub.shiXueTieWei = c.shiXueTieWei;
    // Empties the record of script calls, so each case is compared with its own calls alone.
    ASSERT_EQ(Run("calls = {}"), "");
    lead.ChangeState(RoleState::ChanQiuStalled);
    lead.ChangeState(RoleState::Idle);
    EXPECT_EQ(Calls(), c.calls) << c.inRange.size() << c.shiXueTieWei;
  }
  // Only hero 2 reports.
  lead.CurrRoleCtrl()->m_SelectRoleId = 1;
  range->m_InRangeRole.clear();
  ASSERT_EQ(Run("calls = {}"), "");
  lead.ChangeState(RoleState::ChanQiuStalled);
  lead.ChangeState(RoleState::Idle);
  EXPECT_EQ(Run("return #calls"), "0");
}

TEST_F(SyncRoleStateChanQiuTest, TheRangeRecordIsTheScriptsThroughTheController) {
  RecordingFSM& lead = Make<LeadCtrl>("lead", 2);
  CtrlBase* ctrl = lead.CurrRoleCtrl();
  // The controller has no range record yet, and the getter answers with an empty list instead of
  // failing.
  EXPECT_TRUE(ctrl->GetColliderRange().empty());  // no record: nothing
  auto* range = ctrl->GetGameObject()->AddComponent<RoleColliderRange>();
  ctrl->m_ColliderRange = range;
  range->m_InRangeRole.emplace_back(ctrl);
  range->m_TackleCoverDic[7] = true;
  hub.attributes[{2, "ChanQiuRadius"}] = 2.5f;
  // The range's distance is the "ChanQiuRadius" attribute of the hero that owns it, here hero 2.
  EXPECT_EQ(range->m_disClamp(), 2.5f);
  SetGlobal("ctrl", ctrl);
  // Lua reads the same containers the C++ lines above filled: one hero in range and true under key
  // 7. ColliderCheck, given the hero itself, hands back nil.
  EXPECT_EQ(Run("return #ctrl:GetColliderRange() .. ' ' .. tostring(ctrl:GetTackleDic()[7]) .. ' ' .. "
                "tostring(ctrl:ColliderCheck(ctrl))"),
            "1 true nil");
  // Clearing from the script empties both the hero list and the cover record.
  EXPECT_EQ(Run("ctrl:ClearColliderList(); return #ctrl:GetColliderRange()"), "0");
  EXPECT_TRUE(range->m_TackleCoverDic.empty());
}

class SyncRoleStateFallTest : public NetFrameRoom {};

// The length of a fall comes from its clip: 0.5 / 0.066 is 7.6, cut to 7 and with 1 added makes 8
// net frames; 0.3 / 0.066 is 4.5, which makes 5.
TEST_F(SyncRoleStateFallTest, TheLocalHeroFallsForItsClipsNetFramesAndRemoteHeroesOnlyShowIt) {
  RecordingFSM& lead = Make<LeadCtrl>("lead");
  RecordingFSM& remote = Make<SyncCtrl>("remote");
  // "Fall01" of 0.5 s: 7 whole net frames + 1 from the start frame 3; the shooter's fall
  // "Fall02" of 0.3 s: 4 + 1.
  Plan("RoomFrameManager.plan = { [3] = { {lead, RoleState.Fall01}, {remote, RoleState.Fall01} },"
       " [20] = { {lead, RoleState.ShootStateFall02} } }");
  // Frames 3 to 10, the start frame included, send 100; from frame 11 on the hero is told to stop.
  Trace expected(8, "100:false");
  expected.insert(expected.end(), {"104", "104"});
  EXPECT_EQ(Drive(3, 12, lead), expected);
  EXPECT_TRUE(Bool(lead, "Fall01"));
  EXPECT_TRUE(Bool(remote, "Fall01"));
  EXPECT_TRUE(remote.sent.empty());
  EXPECT_EQ(CountLogged("=====被铲球====="), 1);  // the local hero only

  // Frames 20 to 24 belong to the shorter clip and 25 is the first stop. The first fall was still
  // the current state until frame 20, so its bool also has to go off here.
  EXPECT_EQ(Drive(20, 25, lead), (Trace{"100:false", "100:false", "100:false", "100:false", "100:false", "104"}));
  EXPECT_FALSE(Bool(lead, "Fall01"));
  EXPECT_TRUE(Bool(lead, "Fall02"));  // the plain fall's bool, not "ShootStateFall02"
  EXPECT_FALSE(Bool(lead, "ShootStateFall02"));
}

class SyncRoleStateInterceptionTest : public NetFrameRoom {};

// Both starts come from the plan: the codes the states send ask for the next phase but do not
// enter it, because the recording machine only writes them down.
TEST_F(SyncRoleStateInterceptionTest, TheInterceptionAsksForItsSlideAndTheSlideForGettingUp) {
  RecordingFSM& lead = Make<LeadCtrl>("lead");
  hub.attributes[{1, "ChanQiuSpeed"}] = 10.0f;
  // Set beforehand so that the check after frame 5 shows the state resetting it, not merely a
  // default value.
  lead.CurrRoleCtrl()->interceptionSuccess = true;
  Plan("RoomFrameManager.plan = { [4] = { {lead, RoleState.Interception} },"
       " [6] = { {lead, RoleState.InterceptionStalled} } }");
  EXPECT_EQ(Drive(4, 5, lead), (Trace{"", "127"}));
  EXPECT_FALSE(lead.CurrRoleCtrl()->interceptionSuccess);  // cleared for the scripts to set
  EXPECT_EQ(Drive(6, 7, lead), (Trace{"129 128", "128"}));
  // The "ChanQiuStalled" clip of 1.2 s over four pick-up distances (0.55) at speed 10.
  EXPECT_NEAR(lead.CurrRoleCtrl()->m_anim->GetFloat("InterceptionMultiplier"), 1.2f / 0.22f, 1e-4f);
}

TEST_F(SyncRoleStateInterceptionTest, GettingUpStopsAtTheClipsEndOrTrapsTheWonBall) {
  RecordingFSM& lead = Make<LeadCtrl>("lead");
  Plan("RoomFrameManager.plan = { [4] = { {lead, RoleState.InterceptionUp} }, [8] = { {lead, RoleState.Idle} },"
       " [9] = { {lead, RoleState.InterceptionUp} }, [11] = { {lead, RoleState.Idle} } }");
  (void)Drive(4, 4, lead);
  EXPECT_TRUE(Bool(lead, "InterceptionUp"));
  // Puts the clip at its end. Playing it out would take 50 steps of 0.02 s, since it lasts 1 s.
  lead.CurrRoleCtrl()->m_anim->Play("InterceptionUp", 0, 1.0f);
  EXPECT_EQ(Drive(5, 6, lead), (Trace{"104", "104"}));
  EXPECT_TRUE(hub.joystickEnabled);  // a lost interception leaves the joystick alone
  (void)Drive(8, 8, lead);
  EXPECT_FALSE(Bool(lead, "InterceptionUp"));

  // Won: the companion trap stand takes over, the joystick off until the state ends.
  lead.CurrRoleCtrl()->interceptionSuccess = true;
  EXPECT_EQ(Drive(9, 10, lead), (Trace{"302:true", "302:true"}));
  EXPECT_FALSE(hub.joystickEnabled);
  (void)Drive(11, 11, lead);
  // Leaving the state clears its bool and gives the joystick back in the same frame.
  EXPECT_FALSE(Bool(lead, "InterceptionUp"));
  EXPECT_TRUE(hub.joystickEnabled);
}

class SyncRoleStateQiangQiuTest : public NetFrameRoom {};

// The steal sends 132 for its 5 net frames, 2 to 6, and from frame 7 on a code that depends on the
// joystick. The second run is the same with the joystick held: frame 10 is Idle and sends nothing,
// 11 to 15 send 132, and 106 follows from 16.
TEST_F(SyncRoleStateQiangQiuTest, TheStealRunsItsClipThenStopsOrMovesOnWithTheJoystick) {
  RecordingFSM& lead = Make<LeadCtrl>("lead");
  // "QiangQiu" of 0.3 s: 4 + 1 net frames.
  Plan("RoomFrameManager.plan = { [2] = { {lead, RoleState.QiangQiu} }, [10] = { {lead, RoleState.Idle} },"
       " [11] = { {lead, RoleState.QiangQiu} } }");
  EXPECT_EQ(Drive(2, 8, lead), (Trace{"132:false", "132:false", "132:false", "132:false", "132:false", "104", "104"}));
  EXPECT_TRUE(Bool(lead, "QiangQiu"));

  hub.joystickDir = {0, 0, 1};
  hub.speedTest = true;
  EXPECT_EQ(Drive(10, 17, lead),
            (Trace{"", "132:true:true", "132:true:true", "132:true:true", "132:true:true", "132:true:true", "106:v",
                   "106:v"}));
  // The flags change after the steal has picked 106; the state must go on sending it rather than
  // choose again on each step.
  hub.speedTest = false;
  hub.daiQiu = true;  // the choice is made once
  EXPECT_EQ(Drive(18, 18, lead), Trace{"106:v"});
}

// Here states are entered directly and without net frames, because entry, exit and one single step
// are what is checked.
TEST_F(SyncRoleStateQiangQiuTest, TheSecondPhaseHoldsTheJoystickAndClassOnlyReadyStealsWhenAligned) {
  RecordingFSM& lead = Make<LeadCtrl>("lead");
  lead.ChangeState(RoleState::QiangQiu2);
  EXPECT_FALSE(hub.joystickEnabled);
  EXPECT_FALSE(Bool(lead, "QiangQiu2"));  // no bool at entry
  EXPECT_EQ(static_cast<SyncRoleStateQiangQiu2&>(*lead.CurrRoleState()).getFootBallNetFrame, 45);
  // Entering the next state ends QiangQiu2, and that exit switches the joystick back on.
  lead.ChangeState(RoleState::ZhanLiYuBeiQiangQiu);
  EXPECT_TRUE(hub.joystickEnabled);
  EXPECT_TRUE(Bool(lead, "ZhanLiYuBeiQiangQiu"));

  // Not registered: made here, stepped by hand, it leaves for the registered steal.
  SyncRoleStateQiangQiuReady ready(&lead);
  CtrlBase* ctrl = lead.CurrRoleCtrl();
  // Added after the hero's first frame and therefore assigned by hand.
  ctrl->m_char = ctrl->GetGameObject()->AddComponent<engine::CharacterController>();
  // The direction to face is set to where the hero already looks, so it counts as aligned and the
  // very first step can start the steal.
  ready.forwardDir = ctrl->GetGameObject()->GetTransform()->Forward();
  ready.OnEnter();
  EXPECT_TRUE(Bool(lead, "QiangQiuReady"));
  ready.OnStay();
  // The state object is not in the machine's dictionary, yet it reaches the machine through the
  // pointer it was built with.
  EXPECT_EQ(lead.CurrRoleStateEnum(), RoleState::QiangQiu);
}

class SyncRoleStateBeiQiangQiuTest : public NetFrameRoom {};

// 0.8 / 0.066 is 12.1, cut to 12, so frames 1 to 12 send nothing and walking starts on 13. Both
// heroes are robbed on the same frame to show that the scripts hear of the local one alone.
TEST_F(SyncRoleStateBeiQiangQiuTest, TheRobbedHeroLosesItsControlsForPointEightSeconds) {
  RecordingFSM& lead = Make<LeadCtrl>("lead");
  RecordingFSM& remote = Make<SyncCtrl>("remote");
  hub.joystickDir = {1, 0, 0};
  Plan("RoomFrameManager.plan = { [1] = { {lead, RoleState.BeiQiangQiu}, {remote, RoleState.BeiQiangQiu} },"
       " [15] = { {lead, RoleState.Idle}, {remote, RoleState.Idle} } }");
  Trace expected(12, "");  // 0.8 / 0.066: 12 net frames
  expected.insert(expected.end(), {"105:v", "105:v"});
  EXPECT_EQ(Drive(1, 14, lead), expected);
  // Still just the one call after frame 14: the controls do not come back when the 12 frames are
  // over but when the state ends on frame 15.
  EXPECT_EQ(Calls(), "DisbledAllOp");  // the local hero's only
  EXPECT_EQ(CountLogged("=====被抢球====="), 1);
  EXPECT_TRUE(Bool(remote, "BeiQiangQiu"));
  (void)Drive(15, 15, lead);
  EXPECT_EQ(Calls(), "DisbledAllOp StartAllOp");
  EXPECT_FALSE(Bool(lead, "BeiQiangQiu"));
}

// The state lives on the stack and is stepped by hand. Its exit point is a share of the clip, not
// a number of net frames, so the test moves the animator instead of the room.
TEST_F(SyncRoleStateBeiQiangQiuTest, ClassOnlyQingZhuStandsAgainAtEightyFivePercentOfItsClip) {
  RecordingFSM& lead = Make<LeadCtrl>("lead");
  SyncRoleStateQingZhu qingZhu(&lead);
  engine::Animator* anim = lead.CurrRoleCtrl()->m_anim.Get();
  anim->Play("QingZhu", 0, 0.8f);
  // Takes the 1 s clip from 0.8 to about 0.82, still short of 0.85, so the step below must not
  // leave.
  engine.Step(0.02f);
  qingZhu.OnStay();
  // None, as this machine was never started in a state; the first step left it alone.
  EXPECT_EQ(lead.CurrRoleStateEnum(), RoleState::None);
  // Exactly 0.85 is already enough to leave, so the limit itself is included.
  anim->Play("QingZhu", 0, 0.85f);
  qingZhu.OnStay();
  EXPECT_EQ(qingZhu.CurrRoleAnimatorStateInfo.name, "QingZhu");
  EXPECT_EQ(lead.CurrRoleStateEnum(), RoleState::ZhanLiYuBeiQiangQiu);
}

}  // namespace
}  // namespace FrameSync
