// The shoot states the machines register, driven by the room's net frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framesync/roles/LeadCtrl.h"
#include "framesync/roles/SyncCtrl.h"
#include "framesync/testing/NetFrameRoom.h"

namespace FrameSync {
namespace {

using testing_support::NetFrameRoom;
using testing_support::RecordingFSM;

class SyncRoleStateNoRunShootTest : public NetFrameRoom {};

TEST_F(SyncRoleStateNoRunShootTest, TheStandingShotsShowTheirPoseAndGiveTheJoystickBack) {
  RecordingFSM& lead = Make<LeadCtrl>("lead");
  RecordingFSM& remote = Make<SyncCtrl>("remote");
  engine::Animator* anim = lead.CurrRoleCtrl()->m_anim.Get();
  // The plan is keyed by net frame. The lead goes through NoRunSlowShoot, NoRunShoot and Idle on
  // frames 1 to 3, while the remote has no entry for frame 2.
  Plan("RoomFrameManager.plan = { [1] = { {lead, RoleState.NoRunSlowShoot}, {remote, RoleState.NoRunShoot} },"
       " [2] = { {lead, RoleState.NoRunShoot} }, [3] = { {lead, RoleState.Idle}, {remote, RoleState.Idle} } }");
  EXPECT_EQ(Drive(1, 1, lead), std::vector<std::string>{""});
  EXPECT_TRUE(anim->GetBool("NoRunSlowShoot"));

  anim->SetBool("NoRunShoot", true);  // the scripts' doing: the state itself switches nothing on
  // Speed and joystick are moved off their normal values so that the exit on frame 3 can be seen
  // to restore them.
  anim->SetSpeed(0.5f);
  hub.joystickEnabled = false;
  EXPECT_EQ(Drive(2, 2, lead), std::vector<std::string>{""});
  EXPECT_FALSE(anim->GetBool("NoRunSlowShoot"));
  EXPECT_TRUE(anim->GetBool("NoRunShoot"));
  // Neither leaving NoRunSlowShoot nor entering NoRunShoot gives the joystick back here; that
  // comes with the change to Idle.
  EXPECT_FALSE(hub.joystickEnabled);

  (void)Drive(3, 3, lead);
  EXPECT_FALSE(anim->GetBool("NoRunShoot"));
  EXPECT_EQ(anim->GetSpeed(), 1.0f);
  EXPECT_TRUE(hub.joystickEnabled);
  EXPECT_FALSE(remote.CurrRoleCtrl()->m_anim->GetBool("NoRunShoot"));
}

}  // namespace
}  // namespace FrameSync
