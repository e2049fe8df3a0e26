/*
 * Exercises the role state machine: which states it registers, how ChangeState and OnUpdate call
 * their hooks, and how a state reads net frames from the room scripts. The fixture supplies one
 * hero with a LeadCtrl, and the tests build their own machines on it. To observe the order of
 * hooks, a test swaps entries of m_RoleStateDic for states that write to a shared journal; others
 * run the registered states and look at the animator, the log or the script results.
 */
#include "framesync/roles/SyncRoleFSMMgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framesync/roles/LeadCtrl.h"
#include "framesync/testing/FrameSyncFixture.h"

namespace FrameSync {
namespace {

using testing_support::FrameSyncFixture;

// A state that writes what its hooks do to a shared journal.
class JournalState : public SyncRoleStateAbstract {
 public:
  // The journal is kept by reference, so several states append to one list in the order they are
  // called, and it must outlive them. Here it is a fixture member, while the machines are locals
  // of the tests.
  JournalState(SyncRoleFSMMgr* fsm, std::vector<std::string>& journal, std::string name)
      : SyncRoleStateAbstract(fsm), journal_(journal), name_(std::move(name)) {}
  void OnEnter() override { journal_.push_back("enter " + name_); }
  void OnStay() override { journal_.push_back("stay " + name_); }
  void OnExit() override { journal_.push_back("exit " + name_); }

 private:
  std::vector<std::string>& journal_;
  std::string name_;
};

class SyncRoleFSMMgrTest : public FrameSyncFixture {
 protected:
  SyncRoleFSMMgrTest() {
    hero = Hero("Hero");
    ctrl = hero->AddComponent<LeadCtrl>();
    hero->SetActive(true);
    engine.Step(0.02f);  // the controller's first frame
  }
  // Replaces the registered states of `ids` by journal states.
  void Journal(SyncRoleFSMMgr& fsm, std::initializer_list<RoleState> ids) {
    // The assignment destroys the state registered under that id, so call this before ChangeState
    // makes one of them current. An id without a state would gain one.
    for (RoleState id : ids)
      fsm.m_RoleStateDic[id] = std::make_unique<JournalState>(&fsm, journal, std::string(RoleStateName(id)));
  }
  engine::GameObject* hero = nullptr;
  LeadCtrl* ctrl = nullptr;
  std::vector<std::string> journal;
};

TEST_F(SyncRoleFSMMgrTest, RegistersFortyNineStatesAndTheSpecialHeroFiftyTwo) {
  struct Case {
    int roleId;
    std::size_t states;
    bool fancy;
  };
  // Role 10 gets three states on top of the usual 49, TestFancy01 among them; the other ids tried,
  // 0 included, get the plain set.
  for (const Case c : {Case{1, 49, false}, Case{4, 49, false}, Case{0, 49, false}, Case{10, 52, true}}) {
    const auto fsm = SyncRoleFSMMgrFactory::Init(ctrl, c.roleId);
    EXPECT_EQ(fsm->m_RoleStateDic.size(), c.states) << c.roleId;
    EXPECT_EQ(fsm->m_RoleStateDic.contains(RoleState::TestFancy01), c.fancy) << c.roleId;
    EXPECT_EQ(fsm->CurrRoleStateEnum(), RoleState::None);
    EXPECT_EQ(fsm->CurrRoleState(), nullptr);
    EXPECT_EQ(fsm->CurrRoleCtrl(), ctrl);
  }
  SyncRoleFSMMgr fsm(ctrl);
  // Two separate objects of one class: TingQiuWalk and TingQiuRun.
  EXPECT_NE(fsm.m_RoleStateDic.at(RoleState::TingQiuWalk), fsm.m_RoleStateDic.at(RoleState::TingQiuRun));
  // Being a member of RoleState does not mean having a state object: 79 ids stand against 49
  // registered states.
  for (RoleState unregistered :
       {RoleState::ReadyNoDirSlowShoot, RoleState::ReadySlowShootRun, RoleState::Shoot, RoleState::None})
    EXPECT_FALSE(fsm.m_RoleStateDic.contains(unregistered));
}

TEST_F(SyncRoleFSMMgrTest, ChangesExitTheOldStateBeforeEnteringTheNew) {
  SyncRoleFSMMgr fsm(ctrl);
  Journal(fsm, {RoleState::Idle, RoleState::AnyDirForwardMove});
  fsm.ChangeState(RoleState::None);  // the current id: nothing, also on a new machine
  fsm.OnUpdate();
  EXPECT_TRUE(journal.empty());

  fsm.ChangeState(RoleState::Idle);
  EXPECT_EQ(fsm.PreRoleStateEnum(), RoleState::None);
  fsm.OnUpdate();
  // Idle is already current, so this adds neither an exit nor an enter to the journal checked
  // below.
  fsm.ChangeState(RoleState::Idle);
  fsm.ChangeState(RoleState::AnyDirForwardMove);
  fsm.OnUpdate();
  EXPECT_EQ(journal, (std::vector<std::string>{"enter Idle", "stay Idle", "exit Idle",
                                               "enter AnyDirForwardMove", "stay AnyDirForwardMove"}));
  EXPECT_EQ(fsm.PreRoleStateEnum(), RoleState::Idle);
  EXPECT_EQ(fsm.CurrRoleStateEnum(), RoleState::AnyDirForwardMove);
  // Once a change is complete, the next id equals the current one.
  EXPECT_EQ(fsm.NextRoleStateEnum(), RoleState::AnyDirForwardMove);
}

TEST_F(SyncRoleFSMMgrTest, AnUnregisteredIdKeepsTheIdsButStepsAndExitsNothingTwice) {
  // TestFancy01 is missing because this machine is constructed directly instead of by the factory
  // for role 10.
  for (const RoleState missing : {RoleState::ReadyNoDirSlowShoot, RoleState::TestFancy01}) {
    journal.clear();
    SyncRoleFSMMgr fsm(ctrl);
    Journal(fsm, {RoleState::Idle});
    fsm.ChangeState(RoleState::Idle);
    // Idle is exited although the new id has no state. The ids still move on, which leaves the
    // machine with a current id but no state to step or exit.
    fsm.ChangeState(missing);
    EXPECT_TRUE(Logged("不存在FSM状态 " + std::string(RoleStateName(missing))));
    EXPECT_EQ(fsm.PreRoleStateEnum(), RoleState::Idle);
    EXPECT_EQ(fsm.CurrRoleStateEnum(), missing);
    fsm.OnUpdate();                    // the exited Idle is not stepped
    fsm.ChangeState(RoleState::Idle);  // a real change: Idle enters again, without a second exit
    fsm.OnUpdate();
    EXPECT_EQ(journal, (std::vector<std::string>{"enter Idle", "exit Idle", "enter Idle", "stay Idle"}));
    EXPECT_EQ(fsm.PreRoleStateEnum(), missing);
  }
}

TEST_F(SyncRoleFSMMgrTest, StartFramesDefaultToZeroAndKeepTheLastValue) {
  SyncRoleFSMMgr fsm(ctrl);
  EXPECT_EQ(fsm.GetStartStateNetFrame(RoleState::PassBall), 0);
  fsm.SetStartStateNetFrame(RoleState::PassBall, 12);
  fsm.SetStartStateNetFrame(RoleState::PassBall, 30);
  // The second call overwrites 12 with 30 under the same key, hence a single entry in the
  // dictionary.
  EXPECT_EQ(fsm.GetStartStateNetFrame(RoleState::PassBall), 30);
  EXPECT_EQ(fsm.startStateNetFrameDic.size(), 1u);
}

TEST_F(SyncRoleFSMMgrTest, RegisteredStatesSwitchTheirAnimatorBool) {
  ctrl->m_anim->SetRuntimeAnimatorController(Controller({}));
  SyncRoleFSMMgr fsm(ctrl);
  fsm.ChangeState(RoleState::TingQiuWalk);  // runs a TingQiuRun state
  EXPECT_TRUE(ctrl->m_anim->GetBool("TingQiuRun"));
  fsm.ChangeState(RoleState::Fall01);
  // Leaving a state clears the bool that entering it set, so the old pose does not linger beside
  // the new one.
  EXPECT_FALSE(ctrl->m_anim->GetBool("TingQiuRun"));
  EXPECT_TRUE(ctrl->m_anim->GetBool("Fall01"));
}

TEST_F(SyncRoleFSMMgrTest, ShotAndTackleChecksFollowTheCurrentState) {
  SyncRoleFSMMgr fsm(ctrl);
  fsm.ChangeState(RoleState::Idle);
  EXPECT_TRUE(fsm.IsCanChangeXiaoSuiBuPaoPu());
  // The IsNotCan checks are negated: true means that the action is refused. Idle therefore permits
  // the tackle below, and Fall01 refuses it.
  EXPECT_TRUE(fsm.IsNotCanChangeShoot());  // no ball held (no hub)
  EXPECT_FALSE(fsm.IsNotCanChanQiu());
  fsm.ChangeState(RoleState::Fall01);
  EXPECT_FALSE(fsm.IsCanChangeXiaoSuiBuPaoPu());
  EXPECT_TRUE(fsm.IsNotCanChanQiu());
  EXPECT_FALSE(fsm.ChangeStateSyncNet({}));
}

TEST_F(SyncRoleFSMMgrTest, NetFramesComeFromTheRoomScripts) {
  ctrl->m_anim->SetRuntimeAnimatorController(Controller({{"Pass", 1.0f}, {"Shot", 0.5f}}));
  SyncRoleFSMMgr fsm(ctrl);
  // The machine owns this state, so the reference holds only while fsm lives and the entry is not
  // replaced.
  const SyncRoleStateAbstract& state = *fsm.m_RoleStateDic.at(RoleState::PassBall);
  // FixedNumber stores its value times 65536, so this raw value is about 7.61. The expected frame
  // 7 shows that the fraction is dropped, not rounded. The frame length is given as a string to
  // show that numeric text is accepted.
  ASSERT_EQ(
      Run("RoomFrameManager = { frame = FixedNumber.New(7):SetValue(7 * 65536 + 40000), length = '0.066' }\n"
          "function RoomFrameManager.GetCurNetFrame() return RoomFrameManager.frame end\n"
          "function RoomFrameManager.GetCurNetFrameFrequency() return RoomFrameManager.length end"),
      "");
  EXPECT_EQ(SyncRoleStateAbstract::GetCurNetFrame(), 7);
  EXPECT_EQ(state.GetAnimationClipTime("Shot"), 0.5f);
  EXPECT_EQ(state.GetEndAnimationNetFrameNumber("Pass"), 16);  // 1 / 0.066 = 15.15 -> 15 + 1
  // A clip the controller does not have counts as zero seconds long: 0 / 0.066 gives 0, and the
  // added frame makes 1.
  EXPECT_EQ(state.GetEndAnimationNetFrameNumber("Missing"), 1);

  // The clip time is divided by the frame length, so anything but a positive number must throw
  // before it can yield a meaningless frame count.
  for (const char* bad : {"0", "-0.1", "nan", "'fast'"}) {
    ASSERT_EQ(Run(std::string("RoomFrameManager.length = ") + bad), "");
    EXPECT_THROW((void)state.GetEndAnimationNetFrameNumber("Pass"), SyncNetScriptError) << bad;
  }
  // A plain number is rejected even though its value would be a valid frame.
  ASSERT_EQ(Run("RoomFrameManager.frame = 7"), "");
  EXPECT_THROW((void)SyncRoleStateAbstract::GetCurNetFrame(), SyncNetScriptError);
}

// A state whose step asks for the net frame; a failing script abandons that step only.
class FrameReadingState : public SyncRoleStateAbstract {
 public:
  using SyncRoleStateAbstract::SyncRoleStateAbstract;
  // GetCurNetFrame throws when the script fails, which skips the increment; steps thus counts
  // completed steps only.
  void OnStay() override {
    endActionNetFrame = GetCurNetFrame();
    ++steps;
  }
  int steps = 0;
};

TEST_F(SyncRoleFSMMgrTest, AHookWhoseScriptFailsIsAbandonedAndTheMachineGoesOn) {
  SyncRoleFSMMgr fsm(ctrl);
  auto owned = std::make_unique<FrameReadingState>(&fsm);
  // Taken before ownership moves into the dictionary; it stays valid as long as that entry is not
  // replaced.
  FrameReadingState* state = owned.get();
  fsm.m_RoleStateDic[RoleState::Idle] = std::move(owned);
  fsm.ChangeState(RoleState::Idle);
  // The exception does not leave OnUpdate: it is logged and Idle stays current, so the later
  // OnUpdate runs the same state again.
  fsm.OnUpdate();  // no RoomFrameManager yet
  EXPECT_EQ(state->steps, 0);
  EXPECT_TRUE(Logged("RoomFrameManager.GetCurNetFrame did not return a FixedNumber"));
  ASSERT_EQ(
      Run("RoomFrameManager = {}; function RoomFrameManager.GetCurNetFrame() return FixedNumber.New(3) end"),
      "");
  fsm.OnUpdate();
  EXPECT_EQ(state->steps, 1);
  EXPECT_EQ(state->endActionNetFrame, 3);
}

TEST_F(SyncRoleFSMMgrTest, ScriptsMakeMachinesAndChangeStates) {
  SetGlobal("ctrl", static_cast<CtrlBase*>(ctrl));
  // The cases run in order and share the script global fsm. The change from Idle to TestFancy02
  // gives the previous id 2, and the later answers "false" and "67" depend on that change. For the
  // fixed number, 1.5 * 65536 = 98304.
  const struct {
    const char* code;
    const char* expected;
  } cases[] = {
      {"fsm = SyncRoleFSMMgrFactory.Init(ctrl, 10); return #fsm.RegisteredStates", "52"},
      {"return #SyncRoleFSMMgr.New(ctrl).RegisteredStates", "49"},
      {"fsm:ChangeState(RoleState.Idle); return fsm.CurrRoleStateEnum == RoleState.Idle", "true"},
      {"fsm:ChangeState(RoleState.TestFancy02); return fsm.PreRoleStateEnum", "2"},
      {"fsm:SetStartStateNetFrame(RoleState.PassBall, 5); return "
       "fsm:GetStartStateNetFrame(RoleState.PassBall)",
       "5"},
      {"return fsm:IsCanChangeXiaoSuiBuPaoPu()", "false"},
      {"return fsm:ChangeStateSyncNet({100, false})", "false"},
      {"ctrl.m_fsm = fsm; return ctrl.m_fsm.CurrRoleStateEnum", "67"},
      {"return FixedNumber.New(1.5):GetValue()", "98304"},
      {"return FixedNumber.New(-2):ToString()", "-2"},
  };
  for (const auto& c : cases) EXPECT_EQ(Run(c.code), c.expected) << c.code;
  ASSERT_NE(ctrl->m_fsm, nullptr);
  EXPECT_EQ(ctrl->m_fsm->CurrRoleStateEnum(), RoleState::TestFancy02);
}

}  // namespace
}  // namespace FrameSync
