// Move, MoveTest and MoveTestBySyncPhysics (MoveScripts.h).
#include "devtools/testscripts/MoveScripts.h"

#include <utility>

#include <spdlog/spdlog.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/PropertyMap.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Time.h"
#include "platform/engine/physics/LayerMask.h"
#include "platform/engine/physics/Physics.h"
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

// MoveTest's three rays, by their turn about the vertical (degrees) and length: true when none is
// blocked (`cast` tells); each hit is logged.
template <class Cast>
bool NoneBlocked(const MoveTest& test, Cast&& cast) {
  bool free = true;
  const std::pair<float, float> rays[] = {
      {0.0f, test.checkForwardDis}, {test.sideRaycastAngle, test.checkSideDis}, {-test.sideRaycastAngle, test.checkSideDis}};
  for (const auto& [angle, length] : rays) {
    if (!cast(angle, length)) continue;
    spdlog::info("被阻碍");
    free = false;
  }
  return free;
}

}  // namespace

void Move::Start() { checkDis = GetTransform()->LocalScale().x; }

void Move::Update() {
  engine::Transform& self = *GetTransform();
  for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(self.Position(), self.Forward(), checkDis))
    if (hit.collider->GetGameObject() != GetGameObject()) return;
  const float step = speed * engine::Time::DeltaTime();
  const float horizontal = Input::GetAxis("Horizontal");
  const float vertical = Input::GetAxis("Vertical");
  // Sideways the other way round from forwards, as the scenes were laid out.
  if (horizontal < 0) self.SetPosition(self.Position() + self.Right() * step);
  if (horizontal > 0) self.SetPosition(self.Position() - self.Right() * step);
  if (vertical > 0) self.SetPosition(self.Position() + self.Forward() * step);
  if (vertical < 0) self.SetPosition(self.Position() - self.Forward() * step);
}

void Move::ReadProperties(const engine::PropertyMap& p) { speed = p.GetFloat("speed", speed); }

void MoveTest::FixedUpdate() {
  const engine::Transform& self = *GetTransform();
  const int layer = engine::LayerMask::GetMask({"Default"});
  forwardMove = NoneBlocked(*this, [&](float angle, float length) {
    return engine::Physics::Raycast(self.Position(), engine::Quaternion::Euler(0, angle, 0) * self.Forward(), length, layer);
  });
}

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
  spdlog::debug("MoveTest euler {} {} {}", self.EulerAngles().x, self.EulerAngles().y, self.EulerAngles().z);
}

void MoveTest::ReadProperties(const engine::PropertyMap& p) {
  forwardSpeed = p.GetFloat("forwardSpeed", forwardSpeed);
  rotationSpeed = p.GetFloat("rotationSpeed", rotationSpeed);
  checkForwardDis = p.GetFloat("checkForwardDis", checkForwardDis);
  checkSideDis = p.GetFloat("checkSideDis", checkSideDis);
  sideRaycastAngle = p.GetFloat("sideRaycastAngle", sideRaycastAngle);
}

void MoveTestBySyncPhysics::Start() {
  syncTransform = GetGameObject()->GetComponent<physfix::PhysTransform>();
  syncRigidBody = GetGameObject()->GetComponent<physfix::PhysRigidBody>();
}

void MoveTestBySyncPhysics::FixedUpdate() {
  const physfix::PhysTransform* transform = syncTransform.Get();
  const physfix::PhysWorldManager* world = physfix::PhysWorldManager::Current();
  if (transform == nullptr || world == nullptr) return;
  const int layer = engine::LayerMask::GetMask({"Default"});
  forwardMove = NoneBlocked(*this, [&](float angle, float length) {
    const PhysVector3 direction =
        PhysQuaternion::Euler(PhysFixed{}, PhysFixed::FromFloat(angle), PhysFixed{}) * transform->Forward();
    return physfix::PhysRaycast::Raycast(*world, transform->Position(), direction, PhysFixed::FromFloat(length), layer)
        .has_value();
  });
}

void MoveTestBySyncPhysics::Update() {
  physfix::PhysTransform* transform = syncTransform.Get();
  if (transform == nullptr) return;
  const PhysFixed step = PhysFixed::FromFloat(forwardSpeed);
  if (Input::GetKey(KeyCode::W) && forwardMove) {
    transform->SetPosition(transform->Position() + transform->Forward() * step);
  } else if (Input::GetKey(KeyCode::S)) {
    transform->SetPosition(transform->Position() - transform->Forward() * step);
  }
  const PhysFixed turn = PhysFixed::FromFloat(rotationSpeed * engine::Time::DeltaTime());
  const auto turned = [&](PhysFixed degrees) {
    return (transform->Rotation() * PhysQuaternion::AngleAxis(degrees, PhysVector3::kUp)).Normalized();
  };
  if (Input::GetKey(KeyCode::A)) {
    transform->SetRotation(turned(turn));
  } else if (Input::GetKey(KeyCode::D)) {
    transform->SetRotation(turned(-turn));
  }
  const PhysVector3 euler = transform->EulerAngles();
  spdlog::debug("MoveTestBySyncPhysics euler {} {} {}", euler.x.AsFloat(), euler.y.AsFloat(), euler.z.AsFloat());
}

}  // namespace DevTools
