/*
 * Ends objects either directly or through a coroutine that waits first.
 */
#include "lobby/components/Destroyers.h"

#include "platform/engine/Coroutine.h"
#include "platform/engine/GameObject.h"

namespace EZComponent {
namespace {

engine::Routine DestroyAfter(engine::GameObject* object, float seconds) {
  co_await engine::WaitForSeconds{seconds};
  engine::Object::Destroy(object);
}

}  // namespace

void DestroyByTime::Start() {
  if (m_LifeTime <= 0.0f) {
    engine::Object::Destroy(GetGameObject());
    return;
  }
  // The lifetime is passed by value, so a later SetLifeTime doesn't alter a countdown already
  // running.
  StartCoroutine(DestroyAfter(GetGameObject(), m_LifeTime));
}

void DestroyOnAwake::Awake() { engine::Object::Destroy(GetGameObject()); }

}  // namespace EZComponent

