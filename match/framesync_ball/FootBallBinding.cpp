/*
 * Makes the frame-sync ball usable from Lua by registering one enum and two classes on the given
 * state. Each class is described by a chain of calls that pairs a script name with a C++ member.
 * Most members are bound directly, so scripts work on the live component; the few whose C++ type
 * does not suit a script go through small conversion functions. Nothing is stored here: the
 * registrations live in the state that is passed in.
 */
#include "match/framesync_ball/FootBallBinding.h"

#include <functional>

#include "match/framesync_ball/FootBallCompanions.h"
#include "match/framesync_ball/FootBallControllerComponent.h"
#include "platform/lua/Class.h"
#include "platform/physfix/scene/PhysCollider.h"

namespace Match {

// The quoted names are what scripts use, and the compiler does not check them: renaming a C++
// member breaks the build here, but changing a string only shows when a script runs. The enum's
// numbers are literals too, so nothing ties them to C++ code that works with the same kinds.
void BindFramesyncBallScriptClasses(::lua::LuaState& state) {
  using ::lua::Class;
  using Ball = FootBallControllerComponent;
  ::lua::RegisterEnum(
      state, "BallProcrastination",
      {{"PuTongTuoWei", 0}, {"LiLiangTuoWei", 1}, {"JingZhunTuoWei", 2}, {"Dimiantuowei", 3}});
  // The m_syncRigBd and physics fields are wrappers rather than plain pointers, so each gets a
  // getter that unwraps it with Get() and a setter that assigns a raw pointer back. Methods are
  // bound by bare member address, so adding a C++ overload of one of them would make its name
  // ambiguous here and need a cast.
  Class<Ball>(state, "FootBallControllerComponent")
      .Base<engine::Behaviour>()
      .Property("m_CameraOriginal", &Ball::m_CameraOriginal)
      .Property("velocityAcc", &Ball::velocityAcc)
      .Property("moveDir", &Ball::moveDir)
      .Property("ShootHighPower", &Ball::ShootHighPower)
      .Property("ShootHighForce", &Ball::ShootHighForce)
      .Property("Stiffness", &Ball::Stiffness)
      .Property("m_IsFootBall", &Ball::m_IsFootBall)
      .Property("m_RaycastLine", &Ball::m_RaycastLine)
      .Property("m_MaxRaycastLine", &Ball::m_MaxRaycastLine)
      .Property("footBallBeBind", &Ball::footBallBeBind)
      .Property("BallMoveSpeed", &Ball::BallMoveSpeed)
      .Property("FootBallMoveDir", &Ball::FootBallMoveDir)
      .Property("prePos", &Ball::prePos)
      .Property("toGroundDis", &Ball::toGroundDis)
      .Property("Procress", &Ball::Procress)
      .Property("ShootDir", &Ball::ShootDir)
      .Property("audioName", std::function<std::vector<std::string>(Ball&)>([](Ball& b) {
                  // Builds a fresh list of strings on every read, and no setter is given, so a
                  // script that edits the list it received does not change the ball's own names.
                  return std::vector<std::string>(b.audioName.begin(), b.audioName.end());
                }))
      .Property("m_syncRigBd",
                std::function<physfix::PhysRigidBody*(Ball&)>([](Ball& b) { return b.m_syncRigBd.Get(); }),
                std::function<void(Ball&, physfix::PhysRigidBody*)>(
                    [](Ball& b, physfix::PhysRigidBody* body) { b.m_syncRigBd = body; }))
      .Property("physics",
                std::function<FootBallPhysicsComponent*(Ball&)>([](Ball& b) { return b.physics.Get(); }),
                std::function<void(Ball&, FootBallPhysicsComponent*)>(
                    [](Ball& b, FootBallPhysicsComponent* p) { b.physics = p; }))
      .Property("Strength", &Ball::Strength)
      .Method("ChangeIdle", &Ball::ChangeIdle)
      .Method("ChangeDaiQiu", &Ball::ChangeDaiQiu)
      .Method("ChangeBenPaoDaiQiu", &Ball::ChangeBenPaoDaiQiu)
      .Method("ChangeFancyFootBall", &Ball::ChangeFancyFootBall)
      .Method("SetBallParent", &Ball::SetBallParent)
      .Method("SetBallParentNoIdentity", &Ball::SetBallParentNoIdentity)
      .Method("AddForce", &Ball::AddForce)
      .Method("AddFor", &Ball::AddFor)
      .Method("FrameShoot", &Ball::FrameShoot)
      .Method("FramePass", &Ball::FramePass)
      .Method("GetShootBallPower", &Ball::GetShootBallPower)
      .Method("ResertFootBallVelocity", &Ball::ResertFootBallVelocity)
      .Method("RemoveFootBallAllVelocity", &Ball::RemoveFootBallAllVelocity)
      .Method("SetLowFootBallVelocity", &Ball::SetLowFootBallVelocity)
      .Method("RemoveFootBallXAllVelocity", &Ball::RemoveFootBallXAllVelocity)
      .Method("RemoveFootBallYAllVelocity", &Ball::RemoveFootBallYAllVelocity)
      .Method("RemoveFootBallZAllVelocity", &Ball::RemoveFootBallZAllVelocity)
      .Method("RemoveFootBallXYAllVelocity", &Ball::RemoveFootBallXYAllVelocity)
      .Method("RemoveFootBallXZAllVelocity", &Ball::RemoveFootBallXZAllVelocity)
      .Method("RemoveFootBallYZAllVelocity", &Ball::RemoveFootBallYZAllVelocity)
      .Method("SyncRigidBodyConstraintsX", &Ball::SyncRigidBodyConstraintsX)
      .Method("SyncRigidBodyConstraintsY", &Ball::SyncRigidBodyConstraintsY)
      .Method("SyncRigidBodyConstraintsZ", &Ball::SyncRigidBodyConstraintsZ)
      .Method("SyncRigidBodyConstraintsXZ", &Ball::SyncRigidBodyConstraintsXZ)
      .Method("SyncRigidBodyConstraintsXY", &Ball::SyncRigidBodyConstraintsXY)
      .Method("SyncRigidBodyConstraintsYZ", &Ball::SyncRigidBodyConstraintsYZ)
      .Method("SyncRigidBodyConstraintsAll", &Ball::SyncRigidBodyConstraintsAll)
      .Method("SyncRigidBodyConstraintsRemoveAll", &Ball::SyncRigidBodyConstraintsRemoveAll)
      .Method("CreateEffect", &Ball::CreateEffect)
      .Method("SyncCreateEffect", &Ball::SyncCreateEffect)
      .Method("FindBallEffect", &Ball::FindBallEffect)
      .Method("TriggerEffect", &Ball::TriggerEffect)
      .Method("SetAllTriggerEffect", &Ball::SetAllTriggerEffect)
      .Method("SetPosition", &Ball::SetPosition)
      .Method("GetRigidBody", &Ball::GetRigidBody)
      .Method("GetSyncRigbody", &Ball::GetSyncRigbody);
  // The two flags are bound as plain fields, yet they belong to the collision callbacks: entering
  // or leaving contact with the net or the ground overwrites whatever a script stored there.
  Class<FootBallPhysicsComponent>(state, "FootBallPhysicsComponent")
      .Base<engine::Behaviour>()
      .Property("hitWall", &FootBallPhysicsComponent::hitWall)
      .Property("hitGround", &FootBallPhysicsComponent::hitGround)
      .Method("GetSyncRigidBody", &FootBallPhysicsComponent::GetSyncRigidBody)
      .Method("GetSyncSphereCollider", &FootBallPhysicsComponent::GetSyncSphereCollider);
}

}  // namespace Match
