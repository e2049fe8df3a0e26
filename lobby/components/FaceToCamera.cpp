/*
 * Works the object's rotation out afresh each late update from the camera object's current
 * position.
 */
#include "lobby/components/FaceToCamera.h"

#include "platform/engine/GameObject.h"

namespace EZComponent {

void FaceToCamera::LateUpdate() {
  const engine::GameObject* camera = cameraObject.Get();
  if (!camera) return;
  engine::Transform* self = GetTransform();
  self->LookAt(camera->GetTransform()->Position());
  // Must follow LookAt, which replaces the rotation; otherwise the half turn would be lost.
  if (reverseZ) self->Rotate(engine::Vector3::Up(), 180.0f, engine::Space::Self);
}

}  // namespace EZComponent
