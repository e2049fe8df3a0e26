/*
 * Feeds two end points, and optionally two handles, into the BezierSpline cached at Awake and
 * returns evenly spaced samples of the result. Both CreateBezierSpline overloads store the
 * frequency first, then move control points through the setters, then sample through
 * SetBezierSpline.
 */
#include "devtools/BezierManager.h"

namespace DevTools {

using engine::Vector3;

namespace {
// The holder is a function-local static, so it is built at its first use. Each Awake overwrites
// it.
engine::Ref<BezierManager>& Latest() {
  static engine::Ref<BezierManager> latest;
  return latest;
}
}  // namespace

BezierManager* BezierManager::Instance() noexcept { return Latest().Get(); }

void BezierManager::Awake() {
  Latest() = this;
  // The spline is looked up once, here; one added to the object later is not picked up.
  m_Spline = GetComponent<BezierSpline>();
}

std::vector<Vector3> BezierManager::CreateBezierSpline(Vector3 startPos, Vector3 endPos, int frequency) {
  m_Frequency = frequency;
  SetSplineStartPos(startPos);
  SetSplineEndPos(endPos);
  return SetBezierSpline();
}

std::vector<Vector3> BezierManager::CreateBezierSpline(Vector3 startPos, Vector3 endPos, Vector3 startHandle,
                                                       Vector3 endHandle, int frequency) {
  m_Frequency = frequency;
  SetSplineStartPos(startPos);
  // Each handle is set after its end point, because moving an end point drags its handle along.
  SetSplineStartHandle(startHandle);
  SetSplineEndPos(endPos);
  SetSplineEndandle(endHandle);
  return SetBezierSpline();
}

void BezierManager::SetSplineStartPos(Vector3 point) {
  if (BezierSpline* spline = m_Spline.Get()) spline->SetControlPoint(0, point);
}

void BezierManager::SetSplineStartHandle(Vector3 point) {
  if (BezierSpline* spline = m_Spline.Get()) spline->SetControlPoint(1, point);
}

void BezierManager::SetSplineEndPos(Vector3 point) { SetPointFromEnd(0, point); }

void BezierManager::SetSplineEndandle(Vector3 point) { SetPointFromEnd(1, point); }

void BezierManager::SetPointFromEnd(int fromEnd, Vector3 point) {
  // With four control points, fromEnd 0 is index 3 and fromEnd 1 is index 2.
  if (BezierSpline* spline = m_Spline.Get()) spline->SetControlPoint(spline->ControlPointCount() - 1 - fromEnd, point);
}

std::vector<Vector3> BezierManager::SetBezierSpline() const {
  const BezierSpline* spline = m_Spline.Get();
  return spline ? spline->Sample(m_Frequency) : std::vector<Vector3>{};
}

void BezierManager::ReadProperties(const engine::PropertyMap& properties) {
  m_Frequency = properties.GetInt("frequency", m_Frequency);
}

}  // namespace DevTools
