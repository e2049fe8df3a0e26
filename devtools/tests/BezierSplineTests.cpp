#include "devtools/BezierSpline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/tests/TestSupport.h"

namespace DevTools {
namespace {

using engine::Quaternion;
using engine::Vector3;
using engine::testing_support::LogCapture;
using engine::testing_support::Near;
using Mode = BezierControlPointMode;

TEST(Bezier, BernsteinPointsAndDerivatives) {
  const Vector3 arch[] = {{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}};
  struct Case {
    float t;
    Vector3 point;
    Vector3 derivative;
  };
  const Case cases[] = {
      {0.0f, {0, 0, 0}, {3, 6, 0}},
      {0.5f, {2, 1.5f, 0}, {4.5f, 0, 0}},
      {1.0f, {4, 0, 0}, {3, -6, 0}},
      {0.25f, {0.90625f, 1.125f, 0}, {4.125f, 3.0f, 0}},
      {-1.0f, {0, 0, 0}, {3, 6, 0}},  // t is clamped
      {2.0f, {4, 0, 0}, {3, -6, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(Near(Bezier::GetPoint(arch, c.t), c.point, 1e-5f)) << c.t;
    EXPECT_TRUE(Near(Bezier::GetFirstDerivative(arch, c.t), c.derivative, 1e-5f)) << c.t;
  }
}

class BezierSplineTest : public ::testing::Test {
 protected:
  // Two curves along x: points 0..6 at x = 1..7, three Free junctions.
  BezierSplineTest() { spline->AddCurve(); }

  engine::Engine engine;
  BezierSpline* spline = engine::GameObject::Create("Spline")->AddComponent<BezierSpline>();
};

TEST_F(BezierSplineTest, AddCurveExtendsAlongXWithTheLastMode) {
  ASSERT_EQ(spline->ControlPointCount(), 7);
  EXPECT_EQ(spline->CurveCount(), 2);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(spline->GetControlPoint(i), Vector3(1.0f + i, 0, 0)) << i;
  spline->SetControlPointMode(6, Mode::Mirrored);
  spline->AddCurve();
  EXPECT_EQ(spline->GetControlPointMode(9), Mode::Mirrored);
  // The old end junction is inner now, so its mode is enforced: 7 mirrors 5 through 6.
  EXPECT_EQ(spline->GetControlPoint(7), Vector3(8, 0, 0));
}

TEST_F(BezierSplineTest, ParameterRunsOverTheWholeSplineInWorldSpace) {
  spline->SetControlPoint(3, {4, 3, 0});  // the middle junction lifts its handles too
  EXPECT_TRUE(Near(spline->GetPoint(0.5f), {4, 3, 0}));  // start of the second curve
  EXPECT_TRUE(Near(spline->GetPoint(1.0f), {7, 0, 0}));
  EXPECT_TRUE(Near(spline->GetPoint(5.0f), {7, 0, 0}));
  EXPECT_TRUE(Near(spline->GetPoint(-1.0f), {1, 0, 0}));
  EXPECT_TRUE(Near(spline->GetPoint(std::numeric_limits<float>::quiet_NaN()), {1, 0, 0}));
  // Just below 1 stays on the last curve.
  EXPECT_TRUE(Near(spline->GetPoint(std::nextafter(1.0f, 0.0f)), {7, 0, 0}, 1e-4f));
  // A quarter of the way is the middle of the first curve (1, 0) (2, 0) (3, 3) (4, 3); the velocity
  // is by the curve's own parameter: 3 / 4 (1, 0) + 6 / 4 (1, 3) + 3 / 4 (1, 0).
  EXPECT_TRUE(Near(spline->GetPoint(0.25f), {2.5f, 1.5f, 0}));
  EXPECT_TRUE(Near(spline->GetVelocity(0.25f), {3, 4.5f, 0}));

  engine::Transform& t = *spline->GetTransform();
  t.SetPosition({10, 0, 0});
  t.SetRotation(Quaternion::Euler(0, 90, 0));  // local x runs along world -z
  t.SetLocalScale({2, 2, 2});
  EXPECT_TRUE(Near(spline->GetPoint(1.0f), {10, 0, -14}));
  EXPECT_TRUE(Near(spline->GetVelocity(0.25f), {0, 9, -6}));  // rotated and scaled, not moved
  EXPECT_TRUE(Near(spline->GetDirection(0.25f), Vector3(0, 9, -6).Normalized()));
}

TEST_F(BezierSplineTest, SamplesCoverTheOpenSplineEndToEndAndTheLoopOnce) {
  EXPECT_FLOAT_EQ(spline->SampleStep(10), 1.0f / 9.0f);
  EXPECT_FLOAT_EQ(spline->SampleStep(1), 1.0f);
  const auto open = spline->Sample(10);
  ASSERT_EQ(open.size(), 10u);
  for (int k = 0; k < 10; ++k) EXPECT_TRUE(Near(open[k], {1.0f + 6.0f * k / 9.0f, 0, 0})) << k;  // straight, even
  EXPECT_EQ(spline->Sample(1), std::vector<Vector3>{Vector3(1, 0, 0)});
  EXPECT_TRUE(spline->Sample(0).empty());
  EXPECT_TRUE(spline->Sample(-5).empty());

  spline->SetLoop(true);
  EXPECT_FLOAT_EQ(spline->SampleStep(10), 0.1f);
  const auto loop = spline->Sample(10);
  ASSERT_EQ(loop.size(), 10u);
  for (int k = 0; k < 10; ++k) EXPECT_TRUE(Near(loop[k], spline->GetPoint(0.1f * k))) << k;
  EXPECT_FALSE(Near(loop.back(), loop.front()));  // the start is not repeated
}

TEST_F(BezierSplineTest, JunctionsDragTheirHandlesAndModesShapeTheOppositeHandle) {
  spline->SetControlPoint(3, {4, 1, 0});
  EXPECT_EQ(spline->GetControlPoint(2), Vector3(3, 1, 0));
  EXPECT_EQ(spline->GetControlPoint(4), Vector3(5, 1, 0));
  spline->SetControlPoint(0, {1, 0, 5});  // an open end has one handle
  EXPECT_EQ(spline->GetControlPoint(1), Vector3(2, 0, 5));
  spline->SetControlPoint(6, {7, -2, 0});
  EXPECT_EQ(spline->GetControlPoint(5), Vector3(6, -2, 0));
  spline->SetControlPoint(3, {4, 0, 0});

  // Free: handles are independent.
  spline->SetControlPoint(2, {3, 1, 0});
  EXPECT_EQ(spline->GetControlPoint(4), Vector3(5, 0, 0));
  // Mirrored: the handle opposite the one moved is its mirror through the junction.
  spline->SetControlPointMode(3, Mode::Mirrored);  // enforced at once
  EXPECT_EQ(spline->GetControlPointMode(2), Mode::Mirrored);  // points 2..4 share junction 1
  EXPECT_TRUE(Near(spline->GetControlPoint(4), {5, -1, 0}));
  spline->SetControlPoint(4, {6, 2, 0});
  EXPECT_TRUE(Near(spline->GetControlPoint(2), {2, -2, 0}));
  // Aligned: it keeps its length but points away from the moved handle.
  spline->SetControlPointMode(3, Mode::Aligned);
  spline->SetControlPoint(4, {4, 3, 0});
  EXPECT_TRUE(Near(spline->GetControlPoint(2), {4, -std::sqrt(8.0f), 0}));

  // The ends of an open spline have no opposite handle to enforce.
  spline->SetControlPointMode(0, Mode::Mirrored);
  spline->SetControlPoint(1, {0, 9, 0});
  EXPECT_EQ(spline->GetControlPoint(0), Vector3(1, 0, 5));
  EXPECT_EQ(spline->GetControlPoint(6), Vector3(7, -2, 0));
}

TEST_F(BezierSplineTest, LoopJoinsTheEndsAndSharesTheirJunction) {
  spline->SetControlPointMode(0, Mode::Mirrored);
  spline->SetLoop(true);
  EXPECT_TRUE(spline->Loop());
  EXPECT_EQ(spline->GetControlPoint(6), Vector3(1, 0, 0));
  EXPECT_EQ(spline->GetControlPointMode(6), Mode::Mirrored);  // copied from the first junction
  // Enforced across the seam: handle 1 mirrors handle 5 through point 0.
  EXPECT_TRUE(Near(spline->GetControlPoint(1), {-4, 0, 0}));
  EXPECT_TRUE(Near(spline->GetPoint(1.0f), spline->GetPoint(0.0f)));

  // Moving the shared point moves both ends and both neighbouring handles.
  spline->SetControlPoint(6, {1, 2, 0});
  EXPECT_EQ(spline->GetControlPoint(0), Vector3(1, 2, 0));
  EXPECT_TRUE(Near(spline->GetControlPoint(1), {-4, 2, 0}));
  EXPECT_TRUE(Near(spline->GetControlPoint(5), {6, 2, 0}));
  // Either end's mode is both ends' mode.
  spline->SetControlPointMode(6, Mode::Free);
  EXPECT_EQ(spline->GetControlPointMode(0), Mode::Free);

  spline->AddCurve();
  EXPECT_EQ(spline->ControlPointCount(), 10);
  EXPECT_EQ(spline->GetControlPoint(9), spline->GetControlPoint(0));

  spline->Reset();
  EXPECT_FALSE(spline->Loop());
  EXPECT_EQ(spline->ControlPointCount(), 4);
  EXPECT_EQ(spline->GetControlPoint(3), Vector3(4, 0, 0));
  EXPECT_EQ(spline->GetControlPointMode(3), Mode::Free);
}

TEST_F(BezierSplineTest, IndicesOutsideThePointsAreLoggedAndIgnored) {
  const LogCapture log;
  EXPECT_EQ(spline->GetControlPoint(7), Vector3::Zero());
  spline->SetControlPoint(-1, {9, 9, 9});
  spline->SetControlPointMode(100, Mode::Mirrored);
  EXPECT_EQ(spline->GetControlPointMode(-3), Mode::Free);
  EXPECT_EQ(spline->ControlPointCount(), 7);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(spline->GetControlPoint(i), Vector3(1.0f + i, 0, 0));
  EXPECT_NE(log.Text().find("BezierSpline.SetControlPoint: control point -1 outside 0..6"), std::string::npos);
}

}  // namespace
}  // namespace DevTools
