/*
 * Gives each Object its id and link cell, names its type and screens destroy requests. Accepted
 * requests go to the current Engine, which does the actual work. The cell, emptied in the
 * destructor, is what Refs read.
 */
#include "platform/engine/Object.h"

#include <cxxabi.h>

#include <atomic>
#include <cstdlib>
#include <typeinfo>

#include <spdlog/spdlog.h>

#include "platform/engine/ComponentTypes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

namespace engine {
namespace {

std::atomic<std::int64_t> nextInstanceId{1};

}  // namespace

Object::Object(std::string name)
    : name_(std::move(name)), instanceId_(nextInstanceId++), link_(std::make_shared<ObjectLink>(ObjectLink{this})) {}

// Runs after the derived destructors, so a Ref still reads non-null while those are executing.
Object::~Object() { link_->object = nullptr; }

std::string Object::TypeName() const {
  if (const auto* component = dynamic_cast<const Component*>(this)) {
    const std::string_view registered = ComponentTypes::NameOf(*component);
    if (!registered.empty()) return std::string(registered);
  }
  const char* mangled = typeid(*this).name();
  int status = 0;
  char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  // Copied into result before free releases the demangler's buffer; a failed demangle falls back
  // to the mangled name.
  std::string result = status == 0 && readable ? readable : mangled;
  std::free(readable);  // NOLINT: allocated by the demangler with malloc
  return result;
}

void Object::Destroy(Object* object) {
  if (!object || object->destroyPending_) return;
  // GameObject keeps a raw transform_ that its hierarchy walks follow unchecked, so the Transform
  // may not go alone.
  if (dynamic_cast<Transform*>(object)) {
    spdlog::error("cannot destroy the Transform of \"{}\" alone; destroy its game object",
                  static_cast<Transform*>(object)->GetGameObject()->GetName());
    return;
  }
  Engine::Current().QueueDestroy(*object);
}

void Object::DestroyImmediate(Object* object) {
  if (!object || object->destroyPending_) return;
  if (dynamic_cast<Transform*>(object)) {
    Destroy(object);  // refused, logged
    return;
  }
  Engine::Current().DestroyImmediately(*object);
}

void Object::DontDestroyOnLoad(Object* object) {
  if (!object) return;
  GameObject* go = dynamic_cast<GameObject*>(object);
  if (!go) {
    if (auto* component = dynamic_cast<Component*>(object)) go = component->GetGameObject();
  }
  if (!go) return;
  // The scene handle counts on roots only, so passing a child or a component keeps its root's
  // whole tree.
  GameObject* root = go->GetTransform()->Root()->GetGameObject();
  root->sceneHandle_ = Engine::Current().Scenes().PersistentHandle();
}

}  // namespace engine
