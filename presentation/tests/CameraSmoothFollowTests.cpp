/*
 * Drives the follow camera through its public calls and compares the camera's position, angles and
 * field of view with values worked out by hand. Most tests place the role or the ball, choose a
 * view and then ask for one placement or framing step. The field-of-view pulse, the shake and the
 * tour run over time and are sampled after a set number of frames. The view has to be chosen
 * before the framing calls, since it sets the bands and base offsets they work from.
 */
#include "presentation/cameras/CameraSmoothFollow.h"

#include <gtest/gtest.h>

#include "platform/engine/Camera.h"
#include "platform/engine/tests/TestSupport.h"
#include "presentation/tests/TestScene.h"

namespace Presentation {
namespace {

using engine::Vector3;
using engine::testing_support::Near;

// Builds a rig at the origin with the main camera as its child and the follow component on the
// rig. Position limits are off unless a test supplies its own rectangle.
struct CameraSmoothFollowTest : testing_support::MatchSceneFixture {
  CameraSmoothFollowTest() {
    engine::GameObject* rig = engine::GameObject::Create("CameraRig");
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera", rig->GetTransform());
    cameraObject->SetTag("MainCamera");
    camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetFieldOfView(35);
    cameraObject->GetTransform()->SetPosition({1, 2, 3});
    // Added only after the camera is tagged and placed, because creation picks up the camera and
    // records its position as OriginalPos.
    follow = rig->AddComponent<CameraSmoothFollow>();
    follow->target = role;
    offline.config.CameraLimitEnable = false;
  }
  [[nodiscard]] Vector3 CameraAt() const { return camera->GetTransform()->Position(); }

  engine::Camera* camera = nullptr;
  CameraSmoothFollow* follow = nullptr;
};

TEST_F(CameraSmoothFollowTest, CreationPublishesTheInstanceAndKeepsTheCameraPose) {
  EXPECT_EQ(CameraSmoothFollow::Instance(), follow);
  EXPECT_EQ(follow->m_mainCamera.Get(), camera);
  EXPECT_TRUE(Near(follow->OriginalPos, {1, 2, 3}));
  EXPECT_TRUE(Near(follow->m_Camear_Offest, {8, 2, 0}));
  role->SetPosition({5, 0, 5});
  follow->SetRightView(false);
  // Puts the camera back at the recorded position and drops the target, which is why the next
  // SetCameraSetting has nothing to follow.
  follow->SetOriginalCamera();
  EXPECT_EQ(follow->target.Get(), nullptr);
  EXPECT_TRUE(Near(CameraAt(), {1, 2, 3}));
  follow->SetCameraSetting();  // no target: nothing moves
  EXPECT_TRUE(Near(CameraAt(), {1, 2, 3}));
}

TEST_F(CameraSmoothFollowTest, SideViewsPlaceByHalfAndClampToTheConfiguredRectangles) {
  offline.config = {.CameraLimitEnable = true,
                    .CameraLimitRightMinX = -10,
                    .CameraLimitRightMaxX = 10,
                    .CameraLimitRightMinZ = -30,
                    .CameraLimitRightMaxZ = 30,
                    .CameraLimitRightSecondHalfMinX = -5,
                    .CameraLimitRightSecondHalfMAXX = 5,
                    .CameraLimitRightSecondHalfMinZ = -20,
                    .CameraLimitRightSecondHalfMAXZ = 20};
  follow->m_OriginEuler = 40;
  // Role (1, 0, 4) plus the first-half offset (8, 2, 0) gives (9, 2, 4), inside the rectangle, so
  // nothing is clamped yet.
  role->SetPosition({1, 0, 4});
  follow->SetRightView(false);
  EXPECT_EQ(follow->m_CurHalfTime, 1);
  EXPECT_EQ(follow->m_ClampUp, 20);
  EXPECT_EQ(follow->m_ClampDown, -5);
  EXPECT_TRUE(Near(CameraAt(), {9, 2, 4}));
  EXPECT_TRUE(Near(camera->GetTransform()->EulerAngles(), {40, 0, 0}, 1e-3f));
  EXPECT_FLOAT_EQ(follow->Speed, 5);

  // The unclamped place would be (16, 2, 50). X and z are cut to 10 and 30, while the height has
  // no limit.
  role->SetPosition({8, 0, 50});  // beyond both maxima
  follow->SetCameraSetting();
  EXPECT_TRUE(Near(CameraAt(), {10, 2, 30}));

  // The second-half offset is (0, 1, 0), so the role at (8, 0, 50) would put the camera at (8, 1,
  // 50) before the limits of 5 and 20 apply.
  follow->SetRightView(true);  // second half: Target_Offset, yaw 180, the second rectangle
  EXPECT_EQ(follow->m_ClampUp, -20);
  EXPECT_TRUE(Near(CameraAt(), {5, 1, 20}));
  EXPECT_FLOAT_EQ(camera->GetTransform()->EulerAngles().y, 180);

  // An inverted rectangle puts the camera on the maximum.
  follow->LimitMinX = 3;
  follow->LimitMaxX = -3;
  offline.config.CameraLimitRightSecondHalfMinX = 3;
  offline.config.CameraLimitRightSecondHalfMAXX = -3;
  follow->SetRightView(true);
  EXPECT_FLOAT_EQ(CameraAt().x, -3);

  // Without a configuration the flag keeps its last value.
  offline.hasConfig = false;
  follow->LimitEnable = false;
  EXPECT_FALSE(follow->GetLimitEnable());
}

TEST_F(CameraSmoothFollowTest, NormalViewAndSwappedBands) {
  follow->m_NormalCameraView = {0, 10, -6};
  follow->m_NormalEuler = {60, 0, 0};
  role->SetPosition({2, 0, 2});
  // Role (2, 0, 2) plus the view offset (0, 10, -6) gives (2, 10, -4). IsNormalView is still false
  // after this call and becomes true with SetCameraParm.
  follow->SetNormalView(1, 2, 3);
  EXPECT_FALSE(follow->IsNormalView());
  EXPECT_FLOAT_EQ(follow->myRotation, -90);
  EXPECT_TRUE(Near(CameraAt(), {2, 10, -4}));
  EXPECT_TRUE(Near(camera->GetTransform()->EulerAngles(), {60, 0, 0}, 1e-3f));
  follow->SetCameraParm(30, 0, 0);
  EXPECT_TRUE(follow->IsNormalView());
  // These are the first-half side-view bands, 20 and -5, with the two values exchanged.
  EXPECT_EQ(follow->m_ClampUp, -5);
  EXPECT_EQ(follow->m_ClampDown, 20);
  EXPECT_FLOAT_EQ(follow->myRotation, 0);
}

TEST_F(CameraSmoothFollowTest, DepthFramingFollowsTheBall) {
  follow->m_OriginEuler = 40;
  follow->m_ShangBanChangUpDistance = -6.8f;  // |0 - -6.8| / 34 = 0.2 per unit
  follow->m_Xnum = 100;                       // lateral step inactive
  role->SetPosition({0, 0, 0});
  follow->SetRightView(false);

  // The first-half band runs from -5 to 20, so z = 10 counts as inside.
  ball->SetPosition({0, 0, 10});  // inside the band: back to the base, speed recovers
  follow->Speed = 4;
  follow->IsInView();
  EXPECT_FLOAT_EQ(follow->CloseUp_Offset.z, follow->m_OriginDistance);
  EXPECT_FLOAT_EQ(follow->Speed, 4.4f);
  EXPECT_FLOAT_EQ(follow->m_ChangeRotation.x, 40);

  // At z = 25 the offset becomes about -5, the pitch about 31.18 and Speed about -1.94, each
  // growing with the ball's depth.
  ball->SetPosition({0, 0, 25});  // ahead of the band
  follow->Speed = 5;
  follow->IsInView();
  EXPECT_NEAR(follow->CloseUp_Offset.z, -25 * 0.2f, 1e-4f);
  EXPECT_NEAR(follow->m_ChangeRotation.x, 40 - 25 * 12.0f / 34, 1e-4f);
  EXPECT_NEAR(follow->Speed, 1 - 25 * 4.0f / 34, 1e-4f);
  EXPECT_FLOAT_EQ(follow->m_Euler, follow->m_ChangeRotation.x);

  // No ball at all: the framing leaves everything alone.
  battle.ball = nullptr;
  follow->Speed = 3;
  follow->IsInView();
  EXPECT_FLOAT_EQ(follow->Speed, 3);
}

TEST_F(CameraSmoothFollowTest, LateralGainByBallDistance) {
  follow->m_Xnum = 2;
  follow->m_XaddMax = 9;
  follow->SetRightView(false);
  // Read after SetRightView, so that it is the base of the view under test.
  const float originX = follow->m_OriginXDistance;
  struct Case {
    float ballZ;
    float gain;
  };
  // Both depths lie behind the lower band edge of -5. At -6 the gain is 5 and the sideways shift 5
  // * 4 / 2 = 10; at -8 the gain is m_XaddMax 9 and the shift 18. The 4 is how far the ball's x of
  // 6 exceeds m_Xnum.
  for (const Case c : {Case{-6, 2 + 3}, Case{-8, 9}}) {
    ball->SetPosition({6, 0, c.ballZ});
    follow->CheckX();
    EXPECT_TRUE(follow->IsX);
    EXPECT_FLOAT_EQ(follow->m_XAdd, c.gain);
    EXPECT_FLOAT_EQ(follow->CloseUp_Offset.x, originX - c.gain * (6 - 2) / 2);
    EXPECT_FLOAT_EQ(follow->CloseUp_Offset.z, c.ballZ + follow->m_OriginDistance);
  }
  ball->SetPosition({1, 0, -6});  // within m_Xnum sideways: off
  follow->CheckX();
  EXPECT_FALSE(follow->IsX);
  EXPECT_FLOAT_EQ(follow->CloseUp_Offset.x, originX);
}

TEST_F(CameraSmoothFollowTest, FieldOfViewPresetsPulseAndLoadCamera) {
  follow->SetFieldOfViewModel(3);
  EXPECT_FLOAT_EQ(camera->FieldOfView(), 78);
  // Preset 0 leaves the field of view as it is.
  follow->SetFieldOfViewModel(0);
  EXPECT_FLOAT_EQ(camera->FieldOfView(), 78);
  follow->SetMainCityFieldOfView();
  EXPECT_FLOAT_EQ(camera->FieldOfView(), 30);

  follow->SetFieldOfViewModel(2);
  // The pulse dips from 60 to 59, holds, and returns to 60. The samples fall at 0.35 s, 0.6 s and
  // 1.25 s.
  follow->SetFieldOfView();
  Frames(7, 0.05f);  // past the first leg (0.2 s)
  EXPECT_FLOAT_EQ(camera->FieldOfView(), 59);
  Frames(5, 0.05f);  // within the delay
  EXPECT_FLOAT_EQ(camera->FieldOfView(), 59);
  Frames(13, 0.05f);
  EXPECT_FLOAT_EQ(camera->FieldOfView(), 60);

  // Only the lens changes to 45: m_CameraView keeps 60, which RecoverCameraAttrs then puts back.
  // The pitch of the given angles becomes the new m_OriginEuler.
  follow->SetLoadCamera({0, 5, 0}, {20, 90, 0}, 45);
  EXPECT_FLOAT_EQ(follow->m_OriginEuler, 20);
  EXPECT_FLOAT_EQ(follow->m_CameraView, 60);
  EXPECT_FLOAT_EQ(camera->FieldOfView(), 45);
  follow->RecoverCameraAttrs();
  EXPECT_FLOAT_EQ(camera->FieldOfView(), 60);
}

TEST_F(CameraSmoothFollowTest, ShakeMovesTheParentAndSettles) {
  // The shake acts on the rig above the camera, so the displacement is read there, and the rig has
  // to come back to the origin.
  engine::Transform* rig = camera->GetTransform()->Parent();
  follow->SetCameraShake();
  Frames(3);
  EXPECT_GT(Vector3::Distance(rig->Position(), Vector3::Zero()), 0.0f);
  Frames(20);
  EXPECT_TRUE(Near(rig->Position(), Vector3::Zero()));
}

TEST_F(CameraSmoothFollowTest, TourRunsThreeLegsAndLoopsUntilKilled) {
  for (int k = 0; k < 3; ++k) {
    auto* from = engine::GameObject::Create("From")->GetTransform();
    auto* to = engine::GameObject::Create("To")->GetTransform();
    from->SetPosition({static_cast<float>(k * 10), 0, 0});
    to->SetPosition({static_cast<float>(k * 10), 0, 30});
    follow->transPos.emplace_back(from);
    follow->transTargetPos.emplace_back(to);
  }
  // Nine seconds over three legs make 3 s a leg, each moving from z = 0 to z = 30 at x = 0, 10 or
  // 20. After 1.5 s the camera is therefore halfway along the first.
  follow->tweenTimer = 9;
  follow->SetCarmeraMove();
  // While the tour runs, isEnable is off and normal placement is suspended. KillSequence stops the
  // camera where it is, and the test turns the flag on again itself.
  EXPECT_FALSE(follow->isEnable);
  Frames(6, 0.25f);
  EXPECT_TRUE(Near(CameraAt(), {0, 0, 15}, 1e-3f));
  Frames(6, 0.25f);  // 3 s: leg 1 begins
  EXPECT_TRUE(Near(CameraAt(), {10, 0, 0}, 1e-3f));
  Frames(30, 0.25f);  // 10.5 s: looped back to leg 0, halfway
  EXPECT_TRUE(Near(CameraAt(), {0, 0, 15}, 1e-3f));
  follow->KillSequence();
  Frames(2, 0.25f);
  EXPECT_TRUE(Near(CameraAt(), {0, 0, 15}, 1e-3f));
  follow->isEnable = true;  // placements resume (no half set yet: the second-half offset)
  role->SetPosition({0, 0, 0});
  follow->SetCameraSetting();
  EXPECT_TRUE(Near(CameraAt(), {0, 1, 0}));
}

TEST_F(CameraSmoothFollowTest, GoalCameraOffsetAndInView) {
  // With the last flag set, the given point is not used and the camera is at its original
  // position. With the flag cleared it goes to the point.
  follow->SetCameraPos({3, 4, 5}, true, true);
  EXPECT_TRUE(follow->m_JinQiu);
  EXPECT_TRUE(Near(CameraAt(), {1, 2, 3}));
  follow->SetCameraPos({3, 4, 5}, true, false);
  EXPECT_TRUE(Near(CameraAt(), {3, 4, 5}));

  follow->SetOffest(2, 1);  // left goal red: side 1 keeps the sign
  EXPECT_FLOAT_EQ(follow->m_Offest, 2);
  battle.leftGoalBlue = true;
  follow->SetOffest(2, 1);
  EXPECT_FLOAT_EQ(follow->m_Offest, -2);

  // With no rotation the camera looks along +z, so an object at the origin is 10 units in front
  // and one at z = -20 is 10 behind. A null camera argument means the one tagged MainCamera.
  camera->GetTransform()->SetPosition({0, 0, -10});
  camera->GetTransform()->SetRotation({});
  engine::GameObject* seen = engine::GameObject::Create("Seen");
  EXPECT_TRUE(CameraSmoothFollow::IsGameObjectInCameraView(seen, nullptr));
  seen->GetTransform()->SetPosition({0, 0, -20});  // behind
  EXPECT_FALSE(CameraSmoothFollow::IsGameObjectInCameraView(seen, camera));
  camera->GetGameObject()->SetTag("Untagged");
  EXPECT_FALSE(CameraSmoothFollow::IsGameObjectInCameraView(seen, nullptr));
}

}  // namespace
}  // namespace Presentation
