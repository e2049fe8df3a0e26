/*
 * Drives a fly camera by held keys through whole engine frames and checks where it goes, how it
 * turns a sun object and how it zooms a lens. The fixture puts the script and a virtual camera on
 * one rig, with a camera brain on a second object to show what would be filmed. Expected distances
 * are frame counts times a per-frame step, so the 1/60 s frame length does not appear in them.
 */
#include "devtools/Flythrough.h"

#include <gtest/gtest.h>

#include "platform/camrig/CameraBrain.h"
#include "platform/engine/Cursor.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/tests/TestSupport.h"

namespace DevTools {
namespace {

using engine::KeyCode;
using engine::Quaternion;
using engine::Vector3;
using engine::testing_support::Near;

class FlythroughTest : public ::testing::Test {
 protected:
  // The members below are already built when this body runs, and no frame has passed yet, so the
  // script's first frame sees these references and the 50 degree default.
  FlythroughTest() {
    flythrough->mycamera = camera;
    flythrough->sun = sun;
    flythrough->defaultFov = 50.0f;
  }
  // `frames` frames with `keys` held from the first of them, released after the last.
  void Hold(std::initializer_list<KeyCode> keys, int frames) {
    // Runs frames + 1 frames in all: the extra one lets the script see the keys up, which is why
    // moveSpeed is back at its base after a hold with Shift or Alt.
    for (KeyCode key : keys) engine.GetInput().PressKey(key);
    Frames(frames);
    for (KeyCode key : keys) engine.GetInput().ReleaseKey(key);
    Frames(1);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Step(1.0f / 60.0f);
  }
  [[nodiscard]] Vector3 Position() const { return flythrough->GetTransform()->Position(); }

  // Declared first so that it exists before the objects below are created and outlives these
  // pointers to them.
  engine::Engine engine;
  engine::GameObject* rig = engine::GameObject::Create("FlyCamera");
  camrig::VirtualCamera* camera = rig->AddComponent<camrig::VirtualCamera>();
  Flythrough* flythrough = rig->AddComponent<Flythrough>();
  camrig::CameraBrain* brain = engine::GameObject::Create("MainCamera")->AddComponent<camrig::CameraBrain>();
  engine::GameObject* sun = engine::GameObject::Create("Sun");
};

TEST_F(FlythroughTest, RisesAndSinksAlongItsOwnUpPerFrame) {
  Hold({KeyCode::Space}, 10);
  // Each frame rises by 0.07 times moveSpeed, itself 0.07 here: 0.0049 a frame, 0.049 after ten.
  EXPECT_TRUE(Near(Position(), {0, 10 * 0.07f * 0.07f, 0}));
  EXPECT_FLOAT_EQ(flythrough->moveSpeed, 0.07f);
  engine.GetInput().PressKey(KeyCode::LeftShift);
  // Shift alone changes the speed but moves nothing, so this frame adds nothing to the height
  // checked below.
  Frames(1);
  EXPECT_FLOAT_EQ(flythrough->moveSpeed, 0.3f);
  engine.GetInput().ReleaseKey(KeyCode::LeftShift);
  Hold({KeyCode::Space, KeyCode::LeftShift}, 10);
  // The first hold gave 10 * 0.07 * 0.07 = 0.049 and this one 10 * 0.07 * 0.3 = 0.21, together
  // 0.259.
  EXPECT_TRUE(Near(Position(), {0, 10 * 0.07f * (0.07f + 0.3f), 0}));
  EXPECT_FLOAT_EQ(flythrough->moveSpeed, 0.07f);  // back to base once Shift is up

  // Pitched to look straight down, its up is the world's forward.
  flythrough->GetTransform()->SetPosition({0, 0, 0});
  flythrough->GetTransform()->SetRotation(Quaternion::Euler(90, 0, 0));
  Hold({KeyCode::LeftControl}, 20);
  // Sinking uses a factor of 0.06 where rising uses 0.07: 20 * 0.07 * 0.06 = 0.084, toward -z
  // because the rig's down now points there.
  EXPECT_TRUE(Near(Position(), {0, 0, -20 * 0.07f * 0.06f}));
  // The rig films from where it flies.
  EXPECT_TRUE(Near(brain->CurrentState().position, Position()));
}

TEST_F(FlythroughTest, FliesAlongItsAxesSlowerOnDiagonals) {
  // Turned a quarter about the vertical, its forward is the world's +x and its right the world's -z.
  flythrough->GetTransform()->SetRotation(Quaternion::Euler(0, 90, 0));
  Hold({KeyCode::W}, 10);
  // Along its forward the rig goes the full moveSpeed a frame: ten times 0.07 is 0.7.
  EXPECT_TRUE(Near(Position(), {10 * 0.07f, 0, 0}));
  Hold({KeyCode::LeftAlt, KeyCode::A}, 5);
  EXPECT_FLOAT_EQ(flythrough->moveSpeed, 0.07f);  // Alt is up again in the frame after the hold
  // Alt raises the step to 2.0, and left is the world's +z here, so five frames add 10 to z and
  // leave x alone.
  EXPECT_TRUE(Near(Position(), {10 * 0.07f, 0, 5 * 2.0f}));
  flythrough->GetTransform()->SetPosition({});
  Hold({KeyCode::S, KeyCode::D}, 3);
  // With two directions held, each part is divided by 1.5: 0.07 / 1.5 is about 0.047 a frame, 0.14
  // after three, back along -x and right along -z.
  EXPECT_TRUE(Near(Position(), {-3 * 0.07f / 1.5f, 0, -3 * 0.07f / 1.5f}));
  Hold({KeyCode::LeftShift, KeyCode::LeftAlt, KeyCode::UpArrow}, 1);  // Shift wins over Alt
  // The up arrow flies forward as W does. One frame at Shift's 0.3 goes on x; Alt's 2.0 would have
  // shown.
  EXPECT_TRUE(Near(Position(), {-3 * 0.07f / 1.5f + 0.3f, 0, -3 * 0.07f / 1.5f}));
}

TEST_F(FlythroughTest, TurnsTheSunAboutWorldAxesAndResetsIt) {
  Hold({KeyCode::E}, 10);
  // Ten frames make one degree, so the sun turns 0.1 degrees a frame. The wider tolerance leaves
  // room for rounding over many small turns.
  EXPECT_TRUE(Near(sun->GetTransform()->Rotation(), Quaternion::AngleAxis(1.0f, Vector3::Up()), 1e-3f));
  Hold({KeyCode::Q}, 10);
  EXPECT_TRUE(Near(sun->GetTransform()->Rotation(), Quaternion::Identity(), 1e-3f));
  Hold({KeyCode::X}, 30);
  Hold({KeyCode::Z}, 10);
  // X for 30 frames and Z for 10 the other way leave 20 * 0.1 = 2 degrees about the world's right.
  EXPECT_TRUE(Near(sun->GetTransform()->Rotation(), Quaternion::AngleAxis(2.0f, Vector3::Right()), 1e-3f));

  flythrough->sunX = 50;
  flythrough->sunY = -30;
  Hold({KeyCode::T}, 1);
  // T replaces the rotation, so nothing of the 2 degrees from above remains.
  EXPECT_TRUE(Near(sun->GetTransform()->Rotation(), Quaternion::Euler(50, -30, 0)));
}

TEST_F(FlythroughTest, ZoomsTheLensAndReturnsToTheDefault) {
  EXPECT_TRUE(engine::Cursor::Visible());
  Frames(1);
  EXPECT_FLOAT_EQ(camera->lens.fieldOfView, 50.0f);  // taken at the first frame
  EXPECT_EQ(engine::Cursor::LockState(), engine::CursorLockMode::Confined);  // and the cursor held
  EXPECT_FALSE(engine::Cursor::Visible());
  Hold({KeyCode::V}, 10);
  // Ten frames of V narrow the view by 3 degrees, 0.3 a frame; twenty of B then widen it by 6,
  // from 47 to 53.
  EXPECT_NEAR(camera->lens.fieldOfView, 47.0f, 1e-4f);
  EXPECT_NEAR(brain->CurrentState().lens.fieldOfView, 47.0f, 1e-4f);
  Hold({KeyCode::B}, 20);
  EXPECT_NEAR(camera->lens.fieldOfView, 53.0f, 1e-4f);
  Hold({KeyCode::N}, 1);
  EXPECT_FLOAT_EQ(camera->lens.fieldOfView, 50.0f);
}

TEST_F(FlythroughTest, WithoutSunOrCameraOnlyFlies) {
  // Cleared before the first frame, so the script never has a camera to give its default to. The
  // fixture's own pointers still reach both objects for the checks.
  flythrough->sun = nullptr;
  flythrough->mycamera = nullptr;
  Hold({KeyCode::E, KeyCode::V, KeyCode::Space}, 5);
  EXPECT_EQ(sun->GetTransform()->Rotation(), Quaternion::Identity());
  // The lens keeps its own 60 and does not take the script's 50.
  EXPECT_FLOAT_EQ(camera->lens.fieldOfView, 60.0f);
  EXPECT_GT(Position().y, 0.0f);
}

}  // namespace
}  // namespace DevTools
