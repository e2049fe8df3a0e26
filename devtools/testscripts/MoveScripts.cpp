// Move, MoveTest and MoveTestBySyncPhysics (MoveScripts.h).
#include "devtools/testscripts/MoveScripts.h"

#include <optional>
#include <utility>

#include <spdlog/spdlog.h>

#include "platform/engine/DebugDraw.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/PropertyMap.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Time.h"
#include "platform/engine/physics/LayerMask.h"
#include "platform/engine/physics/Physics.h"
#include "platform/physfix/scene/PhysEngineConversions.h"
#include "platform/physfix/scene/PhysRaycast.h"
#include "platform/physfix/scene/PhysWorldManager.h"

namespace DevTools {

using engine::Input;
using engine::KeyCode;
using engine::Vector3;
using physfix::PhysFixed;
using physfix::PhysQuaternion;
using physfix::PhysVector3;

namespace {

constexpr engine::Color kRed{1, 0, 0, 1};

// One of MoveTest's rays: where it starts, its direction (unit) and the point it hit, if any.
struct Ray {
  Vector3 origin;
  Vector3 direction;
  // Empty means a miss, and the ray is then free over its whole length.
  std::optional<Vector3> hit;
};

// MoveTest's three rays, by their turn about the vertical (degrees) and length: true when none is
// blocked (`cast` tells). Each hit is logged and drawn up to the hit point, each miss drawn whole.
template <class Cast>
bool NoneBlocked(const MoveTest& test, Cast&& cast) {
  bool free = true;
  // Forward first, then the two sides. With a side angle of 90 and forward along +z, the turns of
  // 0, 90 and -90 point along +z, +x and -x.
  const std::pair<float, float> rays[] = {
      {0.0f, test.checkForwardDis}, {test.sideRaycastAngle, test.checkSideDis}, {-test.sideRaycastAngle, test.checkSideDis}};
  // Goes on after a hit so that all three rays are drawn and each hit logged; returning early
  // would hide the remaining ones.
  for (const auto& [angle, length] : rays) {
    const Ray ray = cast(angle, length);
    if (!ray.hit) {
      engine::DebugDraw::DrawRay(ray.origin, ray.direction * length);
      continue;
    }
    spdlog::info("被阻碍");
    engine::DebugDraw::DrawLine(ray.origin, *ray.hit);
    free = false;
  }
  return free;
}

}  // namespace

// Read once at the start; a later change of scale does not alter how far ahead Update looks.
void Move::Start() { checkDis = GetTransform()->LocalScale().x; }

// Draws its checking ray first, so it shows even when the way is blocked. Anything but itself
// within checkDis ahead then ends the update, before the keys are read.
void Move::Update() {
  engine::Transform& self = *GetTransform();
  engine::DebugDraw::DrawRay(self.Position(), self.Forward() * checkDis);
  // Goes through all hits because the ray starts inside the mover, whose own collider may be among
  // them. A single nearest hit could be that one and hide a wall behind it.
  for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(self.Position(), self.Forward(), checkDis))
    if (hit.collider->GetGameObject() != GetGameObject()) return;
  // Units per second times the frame's seconds: 5 * 0.02 moves 0.1.
  const float step = speed * engine::Time::DeltaTime();
  // Just the sign of an axis counts below, so a half-pushed axis moves a full step. Both axes
  // together make two full steps, about 1.41 times the length of one.
  const float horizontal = Input::GetAxis("Horizontal");
  const float vertical = Input::GetAxis("Vertical");
  // Sideways the other way round from forwards, as the scenes were laid out.
  if (horizontal < 0) self.SetPosition(self.Position() + self.Right() * step);
  if (horizontal > 0) self.SetPosition(self.Position() - self.Right() * step);
  if (vertical > 0) self.SetPosition(self.Position() + self.Forward() * step);
  if (vertical < 0) self.SetPosition(self.Position() - self.Forward() * step);
}

// A template without this property leaves the present value as it is.
void Move::ReadProperties(const engine::PropertyMap& p) { speed = p.GetFloat("speed", speed); }

// Casts the rays at the physics rate and leaves the answer in forwardMove for Update. Frames
// without a physics step go by the last answer.
void MoveTest::FixedUpdate() {
  const engine::Transform& self = *GetTransform();
  // Limits the rays to this layer; things on other layers do not block the way.
  const int layer = engine::LayerMask::GetMask({"Default"});
  forwardMove = NoneBlocked(*this, [&](float angle, float length) {
    // Turns the forward direction about the world's vertical, so the side rays follow the walker
    // as it turns.
    Ray ray{self.Position(), engine::Quaternion::Euler(0, angle, 0) * self.Forward(), {}};
    if (engine::RaycastHit hit; engine::Physics::Raycast(ray.origin, ray.direction, hit, length, layer)) ray.hit = hit.point;
    return ray;
  });
}

// Moves by forwardSpeed a frame, not scaled by time, but turns by rotationSpeed degrees a second.
// W yields to S when the rays refuse it, so with both held at a wall the walker backs off.
void MoveTest::Update() {
  engine::Transform& self = *GetTransform();
  if (Input::GetKey(KeyCode::W) && forwardMove) {
    self.SetPosition(self.Position() + self.Forward() * forwardSpeed);
  } else if (Input::GetKey(KeyCode::S)) {
    self.SetPosition(self.Position() - self.Forward() * forwardSpeed);
  }
  const float turn = rotationSpeed * engine::Time::DeltaTime();
  if (Input::GetKey(KeyCode::A)) {
    self.SetEulerAngles(self.EulerAngles() + Vector3{0, turn, 0});
  } else if (Input::GetKey(KeyCode::D)) {
    self.SetEulerAngles(self.EulerAngles() - Vector3{0, turn, 0});
  }
  // Drawn after the move and the turn, so it shows the pose this frame ends with.
  engine::DebugDraw::DrawRay(self.Position(), self.Forward(), kRed);
  spdlog::debug("MoveTest euler {} {} {}", self.EulerAngles().x, self.EulerAngles().y, self.EulerAngles().z);
}

void MoveTest::ReadProperties(const engine::PropertyMap& p) {
  forwardSpeed = p.GetFloat("forwardSpeed", forwardSpeed);
  rotationSpeed = p.GetFloat("rotationSpeed", rotationSpeed);
  checkForwardDis = p.GetFloat("checkForwardDis", checkForwardDis);
  checkSideDis = p.GetFloat("checkSideDis", checkSideDis);
  sideRaycastAngle = p.GetFloat("sideRaycastAngle", sideRaycastAngle);
}

// Looks up the physics components on the same object once. Without a PhysTransform the two updates
// below return at once.
void MoveTestBySyncPhysics::Start() {
  syncTransform = GetGameObject()->GetComponent<physfix::PhysTransform>();
  syncRigidBody = GetGameObject()->GetComponent<physfix::PhysRigidBody>();
}

// Does MoveTest's check in the fixed-point world and reuses its angles and lengths. With no
// transform or no current world it returns early and forwardMove keeps its last value.
void MoveTestBySyncPhysics::FixedUpdate() {
  const physfix::PhysTransform* transform = syncTransform.Get();
  const physfix::PhysWorldManager* world = physfix::PhysWorldManager::Current();
  if (transform == nullptr || world == nullptr) return;
  const int layer = engine::LayerMask::GetMask({"Default"});
  // The cast runs wholly in fixed point: angle and length are converted on the way in, and the
  // results become engine floats for drawing alone.
  forwardMove = NoneBlocked(*this, [&](float angle, float length) {
    const PhysVector3 direction =
        PhysQuaternion::Euler(PhysFixed{}, PhysFixed::FromFloat(angle), PhysFixed{}) * transform->Forward();
    Ray ray{physfix::ToEngine(transform->Position()), physfix::ToEngine(direction), {}};
    if (const auto hit =
            physfix::PhysRaycast::Raycast(*world, transform->Position(), direction, PhysFixed::FromFloat(length), layer))
      ray.hit = physfix::ToEngine(hit->point);
    return ray;
  });
}

// Follows MoveTest's keys and signs, but moves the fixed-point transform and leaves the engine's
// own transform to others.
void MoveTestBySyncPhysics::Update() {
  physfix::PhysTransform* transform = syncTransform.Get();
  if (transform == nullptr) return;
  const PhysFixed step = PhysFixed::FromFloat(forwardSpeed);
  if (Input::GetKey(KeyCode::W) && forwardMove) {
    transform->SetPosition(transform->Position() + transform->Forward() * step);
  } else if (Input::GetKey(KeyCode::S)) {
    transform->SetPosition(transform->Position() - transform->Forward() * step);
  }
  // Multiplied as floats and converted once, so a single rounding enters the fixed-point turn.
  const PhysFixed turn = PhysFixed::FromFloat(rotationSpeed * engine::Time::DeltaTime());
  const auto turned = [&](PhysFixed degrees) {
    // The turn stands on the right of the product, so it goes about the body's own up axis.
    // Normalizing each time keeps rounding from slowly pulling the quaternion off unit length.
    return (transform->Rotation() * PhysQuaternion::AngleAxis(degrees, PhysVector3::kUp)).Normalized();
  };
  if (Input::GetKey(KeyCode::A)) {
    transform->SetRotation(turned(turn));
  } else if (Input::GetKey(KeyCode::D)) {
    transform->SetRotation(turned(-turn));
  }
  // Worked out from the rotation after any turn above and merely logged: it is where one more D
  // turn would lead, and it is not applied.
  const PhysQuaternion next = turned(-turn);
  spdlog::debug("MoveTestBySyncPhysics next D turn {} {} {} {}", next.x.AsFloat(), next.y.AsFloat(), next.z.AsFloat(),
                next.w.AsFloat());
  engine::DebugDraw::DrawRay(physfix::ToEngine(transform->Position()), physfix::ToEngine(transform->Forward()), kRed);
  const PhysVector3 euler = transform->EulerAngles();
  spdlog::debug("MoveTestBySyncPhysics euler {} {} {}", euler.x.AsFloat(), euler.y.AsFloat(), euler.z.AsFloat());
}

}  // namespace DevTools
