/*
 * Checks rotations, matrices and vector helpers against values that can be worked out by hand.
 * Angles are in degrees, and most results are compared with Near, which takes an optional
 * tolerance. The expected values pin down the axis conventions: a yaw of 90 turns forward into
 * right, and a positive pitch tips forward down. Code that changes a sign or a multiplication
 * order should fail here first.
 */
#include <gtest/gtest.h>

#include "platform/engine/Matrix4x4.h"
#include "platform/engine/tests/TestSupport.h"

namespace engine {
namespace {

using testing_support::Near;

TEST(Quaternion, EulerRotatesAxesTheEngineWay) {
  struct Case {
    Vector3 euler, input, expected;
  };
  const Case cases[] = {
      {{0, 90, 0}, Vector3::Forward(), Vector3::Right()},   // yaw right
      {{90, 0, 0}, Vector3::Forward(), Vector3::Down()},    // pitch down
      {{0, 0, 90}, Vector3::Right(), Vector3::Up()},        // roll left
      {{0, -90, 0}, Vector3::Right(), Vector3::Forward()},
      {{0, 180, 0}, {1, 2, 3}, {-1, 2, -3}},
  };
  for (const Case& c : cases) EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.expected)) << c.euler.x << c.euler.y;
}

TEST(Quaternion, ComposesZThenXThenY) {
  // The rightmost factor acts first: 60 about forward, then 30 about right, then 45 about up.
  const Quaternion composed =
      Quaternion::AngleAxis(45, Vector3::Up()) * Quaternion::AngleAxis(30, Vector3::Right()) *
      Quaternion::AngleAxis(60, Vector3::Forward());
  EXPECT_TRUE(Near(Quaternion::Euler(30, 45, 60), composed));
  // a * b applies b first: a 90-degree roll takes Up to Left, the yaw then takes Left to Forward.
  const Quaternion q = Quaternion::Euler(0, 90, 0) * Quaternion::Euler(0, 0, 90);
  // The roll takes Right to Up, and the yaw about Up leaves it there.
  EXPECT_TRUE(Near(q * Vector3::Right(), Vector3::Up()));
  EXPECT_TRUE(Near(q * Vector3::Up(), Vector3::Forward()));
}

TEST(Quaternion, EulerAnglesRoundTrip) {
  // Many Euler triples describe one rotation, so the cases use the form EulerAngles returns:
  // angles from 0 up to 360 and a pitch within 90 degrees of level. 350 must come back as 350, not
  // -10.
  const Vector3 cases[] = {{0, 0, 0},    {10, 20, 30},   {350, 10, 0},  {45, 270, 180},
                           {80, 0, 359}, {300, 120, 45}, {0, 359.5f, 1}};
  for (const Vector3& e : cases) {
    const Vector3 back = Quaternion::Euler(e).EulerAngles();
    EXPECT_TRUE(Near(back, e, 2e-3f)) << e.x << " " << e.y << " " << e.z;
  }
  // Straight down: yaw and roll share an axis, so the rotation (not the angles) must survive.
  const Quaternion gimbal = Quaternion::Euler(90, 30, 20);
  EXPECT_TRUE(Near(Quaternion::Euler(gimbal.EulerAngles()), gimbal, 0.1f));
  // This pitch points the roll axis straight down, so a roll of 20 takes 20 off the yaw: (90, 30,
  // 20) is the same rotation as (90, 10, 0).
  EXPECT_FLOAT_EQ(gimbal.EulerAngles().z, 0.0f);
}

TEST(Quaternion, LookRotationInterpolationAndInverse) {
  EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::Right()) * Vector3::Forward(), Vector3::Right()));
  EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::Back()).EulerAngles(), {0, 180, 0}));
  EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::Up()) * Vector3::Forward(), Vector3::Up()));
  // A zero vector gives no direction to face, and the result is no rotation.
  EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity()));

  const Quaternion a = Quaternion::Identity();
  const Quaternion b = Quaternion::Euler(0, 90, 0);
  EXPECT_TRUE(Near(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
  // Halfway, by symmetry, a normalised linear blend meets the spherical one.
  EXPECT_TRUE(Near(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
  EXPECT_TRUE(Near(Quaternion::Slerp(a, b, 2.0f), b));  // clamped
  // Runs on past b: twice 90 degrees.
  EXPECT_TRUE(Near(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0)));
  EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
  EXPECT_TRUE(Near(Quaternion::RotateTowards(a, b, 30.0f), Quaternion::Euler(0, 30, 0)));

  const Quaternion q = Quaternion::Euler(12, 34, 56);
  EXPECT_TRUE(Near(q * Quaternion::Inverse(q), Quaternion::Identity()));
  EXPECT_TRUE(Near(Quaternion::FromToRotation(Vector3::Up(), Vector3::Right()) * Vector3::Up(), Vector3::Right()));
  // Opposite vectors have no unique axis between them, so the test checks where Up lands and not
  // which rotation was chosen.
  EXPECT_TRUE(Near(Quaternion::FromToRotation(Vector3::Up(), Vector3::Down()) * Vector3::Up(), Vector3::Down()));
}

TEST(Matrix4x4, TrsInverseAndPoints) {
  const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
  // Scale, then rotate, then move: (1, 0, 0) -> (2, 0, 0) -> (0, 0, -2) -> (1, 2, 1).
  EXPECT_TRUE(Near(m.MultiplyPoint3x4({1, 0, 0}), {1, 2, 1}));
  // A vector ignores the translation, unlike the point above.
  EXPECT_TRUE(Near(m.MultiplyVector({1, 0, 0}), {0, 0, -2}));
  // Rotation and translation keep volume, so this is the product of the scales, 2 * 2 * 2.
  EXPECT_NEAR(m.Determinant(), 8.0f, 1e-4f);

  const Matrix4x4 product = m * m.Inverse();
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(product(r, c), r == c ? 1.0f : 0.0f, 1e-5f) << r << "," << c;
  EXPECT_TRUE(Near(m.Inverse().MultiplyPoint({1, 2, 1}), {1, 0, 0}));
  EXPECT_TRUE(Near(m.LossyScale(), {2, 2, 2}));
  EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).Inverse(), Matrix4x4{});  // singular: all zeros
  EXPECT_EQ(m.Transpose().Transpose(), m);
}

TEST(Vector3, AnglesProjectionsAndNormalising) {
  EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::Forward(), Vector3::Right()), 90.0f);
  EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Up()), 90.0f);
  EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::Right(), Vector3::Forward(), Vector3::Up()), -90.0f);
  // A zero vector has no angle to anything; the result is 0, not NaN.
  EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::Zero(), Vector3::Right()), 0.0f);
  // Too short to normalise, so the result is zero and not (1, 0, 0).
  EXPECT_EQ(Vector3(1e-6f, 0, 0).Normalized(), Vector3::Zero());
  EXPECT_TRUE(Near(Vector3::ProjectOnPlane({1, 1, 0}, Vector3::Up()), {1, 0, 0}));
  EXPECT_TRUE(Near(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0}));
  // The length is 5, so each part is divided by 5.
  EXPECT_TRUE(Near(Vector3::ClampMagnitude({3, 4, 0}, 1), {0.6f, 0.8f, 0}));
  // The short way across 360: 10 up to 360 and 10 beyond, not -340.
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20.0f);
}

}  // namespace
}  // namespace engine
