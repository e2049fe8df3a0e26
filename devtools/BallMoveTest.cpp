/*
 * A key press starts a chain that ends in a later frame: Update samples the spline, gives the
 * points to the path component and returns, and the completion listener calls Push. The same
 * samples serve as way points and as the source of the push direction.
 */
#include "devtools/BallMoveTest.h"

#include <spdlog/spdlog.h>

#include "devtools/BezierManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/PropertyMap.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/tween/TweenPath.h"

namespace DevTools {

namespace {

// Zero-based, so of ten points the push runs from index 5 to index 9.
constexpr std::size_t kFrom = 5;  // the point the push is aimed from

void Push(engine::GameObject& ball, const std::vector<engine::Vector3>& points) {
  engine::Rigidbody* body = ball.GetComponent<engine::Rigidbody>();
  if (body == nullptr) {
    spdlog::error("BallMoveTest {}: no rigid body to push", ball.GetName());
    return;
  }
  body->AddForce((points.back() - points[kFrom]).Normalized() * BallMoveTest::kPush);
}

}  // namespace

void BallMoveTest::Update() {
  if (!engine::Input::GetKeyDown(engine::KeyCode::Space)) return;
  // Done before the checks below, so the object jumps to the origin even when no path follows.
  GetTransform()->SetPosition({});
  BezierManager* manager = BezierManager::Instance();
  if (manager == nullptr) {
    spdlog::error("BallMoveTest {}: no BezierManager to bend the path", GetGameObject()->GetName());
    return;
  }
  std::vector<engine::Vector3> points = manager->CreateBezierSpline({}, Zero, kFrequency);
  // Push indexes `points[kFrom]`, so at least six points are needed.
  if (points.size() <= kFrom) {
    spdlog::error("BallMoveTest {}: the BezierManager has no spline", GetGameObject()->GetName());
    return;
  }
  auto* path = GetGameObject()->GetComponent<tween::TweenPath>();
  if (path == nullptr) {
    path = GetGameObject()->AddComponent<tween::TweenPath>();
    path->autoPlay = false;
  }
  path->Kill();  // a second press starts over
  path->duration = kDuration;
  path->wps = points;
  // The component is reused between presses; without this, listeners would pile up and a second
  // run would push twice.
  path->onComplete.RemoveAllListeners();
  // The path lives on the ball, so the ball outlives every completion.
  path->onComplete.AddListener([ball = GetGameObject(), points = std::move(points)] { Push(*ball, points); });
  path->Play();
}

void BallMoveTest::ReadProperties(const engine::PropertyMap& p) { Zero = p.GetVector3("Zero", Zero); }

}  // namespace DevTools
