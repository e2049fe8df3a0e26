#pragma once
// BezierManager: shapes the BezierSpline on its own object from code and samples it into a point
// list (test scenes move objects along such lists). The latest one created is Instance; it reads
// null once that one is destroyed. Without a spline on its object the setters do nothing and the
// samples are empty. Main thread only.
#include <vector>

#include "devtools/BezierSpline.h"

namespace DevTools {

class BezierManager : public engine::Behaviour {
 public:
  [[nodiscard]] static BezierManager* Instance() noexcept;

  int m_Frequency = 100;  // points to sample

  [[nodiscard]] BezierSpline* Spline() const noexcept { return m_Spline.Get(); }

  // Sets m_Frequency, puts the first point at startPos and the last at endPos, and samples.
  std::vector<engine::Vector3> CreateBezierSpline(engine::Vector3 startPos, engine::Vector3 endPos, int frequency);
  // The same, with the first curve's handle at startHandle and the last curve's at endHandle.
  std::vector<engine::Vector3> CreateBezierSpline(engine::Vector3 startPos, engine::Vector3 endPos,
                                                  engine::Vector3 startHandle, engine::Vector3 endHandle,
                                                  int frequency);
  // Move the first point, its handle, the last point and its handle (BezierSpline::SetControlPoint).
  void SetSplineStartPos(engine::Vector3 point);
  void SetSplineStartHandle(engine::Vector3 point);
  void SetSplineEndPos(engine::Vector3 point);
  void SetSplineEndandle(engine::Vector3 point);
  // m_Frequency points sampled from the spline; empty when m_Frequency <= 0.
  [[nodiscard]] std::vector<engine::Vector3> SetBezierSpline() const;

  // "frequency".
  void ReadProperties(const engine::PropertyMap& properties) override;

 protected:
  void Awake() override;

 private:
  // Control point `fromEnd` places before the last; nothing without a spline.
  void SetPointFromEnd(int fromEnd, engine::Vector3 point);

  engine::Ref<BezierSpline> m_Spline;
};

}  // namespace DevTools
