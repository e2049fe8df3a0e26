/*
 * Integrates velocity from force, friction and gravity each physics step, then moves the object
 * and restores its locked axes. The collision hooks run outside that step: they overwrite the
 * struck body's velocity, which its next step then carries on from.
 */
#include "framesync/Physical.h"

#include "platform/engine/Time.h"

namespace Custom::Physical {

namespace {

// Returns a reference, so callers can write through it; any axis other than 0 or 1 means z.
float& Axis(engine::Vector3& v, int axis) noexcept { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

// Moves v toward 0 by `amount`, ending at 0 instead of crossing it; 0 stays 0.
float Brake(float v, float amount) noexcept {
  if (v > 0.0f) return v > amount ? v - amount : 0.0f;
  if (v < 0.0f) return v < -amount ? v + amount : 0.0f;
  return v;
}

}  // namespace

void Physical::FixedUpdate() {
  fdt = engine::Time::FixedDeltaTime();
  const float m = properties.mass;

  const float braking = properties.airFrictionForce / m * fdt;
  for (int axis = 0; axis < 3; ++axis) {
    float& v = Axis(velocity, axis);
    const float f = Axis(force, axis);
    if (f != 0.0f) v += f / m * fdt;
    // Braking follows the push within the same step, so a force no larger than airFrictionForce
    // cannot start a resting body. With mass 1, friction 1 and fdt 0.02, a force of 0.5 adds 0.01
    // and braking by 0.02 returns it to 0.
    v = Brake(v, braking);
  }

  if (properties.gravity) {
    // Mass plays no part here. At 9.81 and fdt 0.02 the fall is 0.1962, so a v.y of 0.1 becomes 0
    // now and -0.1962 a step later.
    const float fall = properties.gravityForce * fdt;
    // Rising bodies stop at the top for one step instead of turning round within it.
    velocity.y = velocity.y > 0.0f && velocity.y - fall <= 0.0f ? 0.0f : velocity.y - fall;
  }

  engine::Transform& transform = *GetTransform();
  // Must be read before Translate, since the locked axes are restored from it.
  lastPosition = transform.Position();
  transform.Translate(velocity * fdt, engine::Space::Self);

  engine::Vector3 position = transform.Position();
  const bool locked[] = {lockPosition.x, lockPosition.y, lockPosition.z};
  for (int axis = 0; axis < 3; ++axis) {
    if (!locked[axis]) continue;
    Axis(position, axis) = Axis(lastPosition, axis);
    Axis(velocity, axis) = 0.0f;
  }
  transform.SetPosition(position);
}

void Physical::OnCollisionEnter(const engine::GameObject& other, std::span<const engine::Vector3> contactNormals) {
  Physical* struck = other.GetComponent<Physical>();
  if (!struck) return;
  const float om = properties.mass;
  const float m = struck->properties.mass;
  // Speed of the struck body after an elastic hit. With equal masses, a resting target and
  // velocity 4 along one axis this gives 4; elasticity 0.5 makes it 2, and a single unit normal
  // (0, 0, -1) sends the target off at (0, 0, 2).
  const engine::Vector3 elastic = ((m - om) * struck->velocity + 2.0f * om * velocity) / (m + om);
  const float speed = (elastic * struck->properties.modulusElasticity).Magnitude();
  engine::Vector3 normalSum;
  for (const engine::Vector3& n : contactNormals) normalSum += n;
  struck->velocity = -(normalSum * speed);
  contact = true;
}

void Physical::OnCollisionExit(const engine::GameObject& other) {
  if (other.GetComponent<Physical>()) contact = false;
}

void Physical::ReadProperties(const engine::PropertyMap& p) {
  // Current values serve as the fallbacks, so a missing key keeps its setting.
  force = p.GetVector3("force", force);
  properties.gravity = p.GetBool("gravity", properties.gravity);
  properties.mass = p.GetFloat("mass", properties.mass);
  properties.modulusElasticity = p.GetFloat("modulusElasticity", properties.modulusElasticity);
  properties.gravityForce = p.GetFloat("gravityForce", properties.gravityForce);
  properties.airFrictionForce = p.GetFloat("airFrictionForce", properties.airFrictionForce);
  lockPosition.x = p.GetBool("lockPositionX", lockPosition.x);
  lockPosition.y = p.GetBool("lockPositionY", lockPosition.y);
  lockPosition.z = p.GetBool("lockPositionZ", lockPosition.z);
}

}  // namespace Custom::Physical
