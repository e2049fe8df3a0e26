/*
 * Edits and evaluates a chain of cubic curves stored as one flat point list plus one mode per
 * junction. Edits go through SetControlPoint, SetControlPointMode or AddCurve, which finish in
 * EnforceMode so that the handles around a junction agree with its mode. Reads go through Locate,
 * which turns a spline-wide t into one curve and a local t for the Bezier functions, and the
 * object's transform then takes the result to world space.
 */
#include "devtools/BezierSpline.h"

#include <algorithm>

#include <spdlog/spdlog.h>

namespace DevTools {

using engine::Vector3;

void BezierSpline::SetLoop(bool loop) {
  loop_ = loop;
  if (loop) {
    modes_.back() = modes_.front();
    // Setting point 0 to its own value moves nothing by itself, but with loop_ already set it
    // copies that point onto the last one and enforces the shared mode.
    SetControlPoint(0, points_[0]);
  }
}

bool BezierSpline::ValidIndex(int index, const char* operation) const {
  if (index >= 0 && index < ControlPointCount()) return true;
  spdlog::error("BezierSpline.{}: control point {} outside 0..{}", operation, index, ControlPointCount() - 1);
  return false;
}

Vector3 BezierSpline::GetControlPoint(int index) const {
  return ValidIndex(index, "GetControlPoint") ? points_[static_cast<std::size_t>(index)] : Vector3::Zero();
}

void BezierSpline::SetControlPoint(int index, Vector3 point) {
  if (!ValidIndex(index, "SetControlPoint")) return;
  const int last = ControlPointCount() - 1;
  // Indices divisible by 3 are junction points; the others are handles and move alone before the
  // mode is enforced.
  if (index % 3 == 0) {
    const Vector3 delta = point - Point(index);
    if (loop_ && index == 0) {
      Point(1) += delta;
      // The closing junction's handles are the second point and the last but one, so both follow
      // whichever end was moved.
      Point(last - 1) += delta;
      Point(last) = point;
    } else if (loop_ && index == last) {
      Point(0) = point;
      Point(1) += delta;
      Point(index - 1) += delta;
    } else {
      if (index > 0) Point(index - 1) += delta;
      if (index < last) Point(index + 1) += delta;
    }
  }
  Point(index) = point;
  EnforceMode(index);
}

BezierControlPointMode BezierSpline::GetControlPointMode(int index) const {
  if (!ValidIndex(index, "GetControlPointMode")) return BezierControlPointMode::Free;
  // Adding 1 before dividing groups each junction with its neighbours: indices 2, 3 and 4 all give
  // 1, while 0 and 1 give 0.
  return modes_[static_cast<std::size_t>((index + 1) / 3)];
}

void BezierSpline::SetControlPointMode(int index, BezierControlPointMode mode) {
  if (!ValidIndex(index, "SetControlPointMode")) return;
  const auto junction = static_cast<std::size_t>((index + 1) / 3);
  modes_[junction] = mode;
  if (loop_) {
    if (junction == 0) modes_.back() = mode;
    if (junction == modes_.size() - 1) modes_.front() = mode;
  }
  EnforceMode(index);
}

// Recomputes one handle of the junction from the other. The end junctions of an open spline have a
// single handle, so there is nothing to enforce there.
void BezierSpline::EnforceMode(int index) {
  const int junction = (index + 1) / 3;
  const int lastJunction = static_cast<int>(modes_.size()) - 1;
  const BezierControlPointMode mode = modes_[static_cast<std::size_t>(junction)];
  if (mode == BezierControlPointMode::Free || (!loop_ && (junction == 0 || junction == lastJunction))) return;

  const int count = ControlPointCount();
  // Past either end a looped spline continues through the shared end point.
  const auto wrap = [count](int i) { return i < 0 ? count - 2 : (i >= count ? 1 : i); };
  const int middle = junction * 3;
  // The handle just edited stays and the opposite one is rewritten; a junction point itself counts
  // with the handle before it. Index 4 keeps 4 and rewrites 2, while index 2 or 3 keeps 2 and
  // rewrites 4.
  const int fixed = wrap(index <= middle ? middle - 1 : middle + 1);
  const int enforced = wrap(index <= middle ? middle + 1 : middle - 1);

  Vector3 tangent = Point(middle) - Point(fixed);
  if (mode == BezierControlPointMode::Aligned)
    tangent = tangent.Normalized() * Vector3::Distance(Point(middle), Point(enforced));
  Point(enforced) = Point(middle) + tangent;
}

BezierSpline::Segment BezierSpline::Locate(float t) const noexcept {
  const auto curveFrom = [this](int first) { return Bezier::CurvePoints(points_.data() + first, 4); };
  if (t >= 1.0f) return {curveFrom(ControlPointCount() - 4), 1.0f};
  // Written so that a NaN falls to the start.
  const float along = t > 0.0f ? t * static_cast<float>(CurveCount()) : 0.0f;
  // With two curves, t = 0.75 gives along = 1.5, so curve 1 at local t 0.5. The min keeps a
  // product that rounds up to CurveCount() on the last curve.
  const int curve = std::min(static_cast<int>(along), CurveCount() - 1);
  return {curveFrom(curve * 3), along - static_cast<float>(curve)};
}

Vector3 BezierSpline::GetPoint(float t) const {
  const Segment s = Locate(t);
  return GetTransform()->TransformPoint(Bezier::GetPoint(s.points, s.t));
}

Vector3 BezierSpline::GetVelocity(float t) const {
  const Segment s = Locate(t);
  const engine::Transform& transform = *GetTransform();
  // Subtracting the position cancels the translation that TransformPoint adds, since a derivative
  // is an offset and not a place.
  return transform.TransformPoint(Bezier::GetFirstDerivative(s.points, s.t)) - transform.Position();
}

void BezierSpline::AddCurve() {
  // Taken by value, because push_back may reallocate the vector and leave a reference dangling.
  const Vector3 end = points_.back();
  for (float step : {1.0f, 2.0f, 3.0f}) points_.push_back(end + Vector3{step, 0.0f, 0.0f});
  modes_.push_back(modes_.back());
  // This index is the old end point, now an inner junction, so its mode reshapes the first handle
  // of the new curve.
  EnforceMode(ControlPointCount() - 4);
  if (loop_) {
    points_.back() = points_.front();
    modes_.back() = modes_.front();
    EnforceMode(0);
  }
}

void BezierSpline::Reset() {
  points_ = {{1.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}};
  modes_ = {BezierControlPointMode::Free, BezierControlPointMode::Free};
  loop_ = false;
}

float BezierSpline::SampleStep(int count) const noexcept {
  // Five samples step by 0.25 on an open spline and by 0.2 on a looped one. The count == 1 case
  // avoids a division by zero.
  return loop_ || count == 1 ? 1.0f / static_cast<float>(count) : 1.0f / static_cast<float>(count - 1);
}

std::vector<Vector3> BezierSpline::Sample(int count) const {
  std::vector<Vector3> samples;
  if (count <= 0) return samples;
  samples.reserve(static_cast<std::size_t>(count));
  const float step = SampleStep(count);
  for (int k = 0; k < count; ++k) samples.push_back(GetPoint(static_cast<float>(k) * step));
  return samples;
}

}  // namespace DevTools
