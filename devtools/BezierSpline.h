#pragma once
// BezierSpline: a piecewise cubic Bezier spline laid out in its object's local space. For n curves
// it holds 3n + 1 control points (curve k runs over points 3k .. 3k + 3) and n + 1 junction modes
// (junction j is point 3j with its two neighbouring handles). A looped spline ends where it starts:
// its last point is its first and its first and last junctions share a mode.
//
// t runs over the whole spline, 0..1, each curve taking an equal share; t is clamped (a NaN reads
// as 0). Points and directions come back in world space. A new spline is four points along x from
// (1, 0, 0) to (4, 0, 0) with two Free junctions, so there is always at least one curve.
// Control point indices outside 0..ControlPointCount() - 1 are logged and ignored (reads give zero).
// Main thread only.
#include <cstdint>
#include <vector>

#include "devtools/Bezier.h"
#include "platform/engine/Component.h"

namespace DevTools {

enum class BezierControlPointMode : std::int32_t {
  Free = 0,      // the two handles of a junction move independently
  Aligned = 1,   // the enforced handle keeps its length but points away from the other
  Mirrored = 2,  // the enforced handle is the other's mirror through the junction point
};

class BezierSpline : public engine::Behaviour {
 public:
  BezierSpline() { Reset(); }

  [[nodiscard]] bool Loop() const noexcept { return loop_; }
  // Closing the spline also gives the last junction the first one's mode and joins the ends.
  void SetLoop(bool loop);

  [[nodiscard]] int ControlPointCount() const noexcept { return static_cast<int>(points_.size()); }
  [[nodiscard]] int CurveCount() const noexcept { return (ControlPointCount() - 1) / 3; }

  [[nodiscard]] engine::Vector3 GetControlPoint(int index) const;
  // Moving a junction point drags its two handles by the same offset; the junction's mode is then
  // enforced on the opposite handle.
  void SetControlPoint(int index, engine::Vector3 point);
  // The mode of the junction that point `index` belongs to.
  [[nodiscard]] BezierControlPointMode GetControlPointMode(int index) const;
  void SetControlPointMode(int index, BezierControlPointMode mode);

  [[nodiscard]] engine::Vector3 GetPoint(float t) const;
  // The world-space derivative at t by the curve's own parameter (the transformed derivative less
  // the object's position).
  [[nodiscard]] engine::Vector3 GetVelocity(float t) const;
  [[nodiscard]] engine::Vector3 GetDirection(float t) const { return GetVelocity(t).Normalized(); }

  // Appends a curve of three points 1, 2 and 3 units along x beyond the last point.
  void AddCurve();
  // Back to a new spline's four points and two Free junctions, open.
  void Reset();

  // Sampling `count` points evenly: point k (0 .. count - 1) is at t = k * SampleStep(count), the step
  // being 1 / count on a looped spline or for one sample (a loop would repeat its start), else
  // 1 / (count - 1) so that the last sample is the end.
  [[nodiscard]] float SampleStep(int count) const noexcept;
  // Empty when count <= 0.
  [[nodiscard]] std::vector<engine::Vector3> Sample(int count) const;

 private:
  struct Segment {
    Bezier::CurvePoints points;
    float t;  // within the curve
  };
  [[nodiscard]] Segment Locate(float t) const noexcept;
  [[nodiscard]] engine::Vector3& Point(int index) noexcept { return points_[static_cast<std::size_t>(index)]; }
  [[nodiscard]] bool ValidIndex(int index, const char* operation) const;
  void EnforceMode(int index);

  std::vector<engine::Vector3> points_;
  std::vector<BezierControlPointMode> modes_;
  bool loop_ = false;
};

}  // namespace DevTools
