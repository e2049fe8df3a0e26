// The utility library's parts that read the current engine: network state, scene-tree look-ups and
// geometry (the paths of this device under the current settings are in config/UtilDevicePaths.cpp).
#include "framework/util/TypeName.h"
#include "framework/util/Util.h"
#include "platform/engine/ComponentTypes.h"
#include "platform/engine/Quaternion.h"
#include "platform/ui/Graphic.h"

namespace Corvane {
namespace {

// Takes a game object or a component. Null fails both casts and ends at nullptr, as does an object
// of another kind, so callers can pass on a pointer they have not checked.
engine::Transform* TransformOf(engine::Object* obj) {
  if (auto* go = dynamic_cast<engine::GameObject*>(obj)) return go->GetTransform();
  if (auto* component = dynamic_cast<engine::Component*>(obj)) return component->GetTransform();
  return nullptr;
}

engine::GameObject* ObjectAt(engine::Transform* root, std::string_view subnode) {
  engine::Transform* found = root != nullptr ? root->Find(subnode) : nullptr;
  return found != nullptr ? found->GetGameObject() : nullptr;
}

void SetLayerBelow(engine::Transform& transform, int layer) {
  transform.GetGameObject()->SetLayer(layer);
  for (engine::Transform* child : transform.Children()) SetLayerBelow(*child, layer);
}

}  // namespace

bool Util::NetAvailable() noexcept {
  return engine::Application::InternetReachability() != engine::NetworkReachability::NotReachable;
}

bool Util::IsWifi() noexcept {
  return engine::Application::InternetReachability() == engine::NetworkReachability::ReachableViaLocalAreaNetwork;
}

// For a registered name the entry's own isInstance test decides; otherwise the short name of the
// component's dynamic type must equal it, so naming a base class finds nothing that way. The first
// match in component order wins, and the caller gets a pointer it does not own.
engine::Component* Util::Get(engine::Object* obj, std::string_view subnode, std::string_view component) {
  engine::GameObject* child = Child(obj, subnode);
  if (child == nullptr) return nullptr;
  const engine::ComponentTypes::Entry* registered = engine::ComponentTypes::Find(component);
  for (const auto& owned : child->Components()) {
    const engine::Component& candidate = *owned;
    if (registered != nullptr ? registered->isInstance(candidate) : ShortTypeName(typeid(candidate)) == component)
      return owned.get();
  }
  return nullptr;
}

engine::GameObject* Util::Child(engine::Object* obj, std::string_view subnode) {
  return ObjectAt(TransformOf(obj), subnode);
}

// The search starts from the parent, so subnode is a path among the object's siblings; an object
// without a parent gives null.
engine::GameObject* Util::Peer(engine::Object* obj, std::string_view subnode) {
  engine::Transform* transform = TransformOf(obj);
  return ObjectAt(transform != nullptr ? transform->Parent() : nullptr, subnode);
}

void Util::ClearChild(engine::Transform* transform) {
  if (transform == nullptr) return;
  // Counts down so that a child leaving the list on Destroy cannot shift one still to be visited:
  // three children go as 2, 1, 0.
  for (int i = transform->ChildCount() - 1; i >= 0; --i) engine::Object::Destroy(transform->GetChild(i)->GetGameObject());
}

void Util::SetLayer(engine::Object* obj, int layer) {
  if (engine::Transform* transform = TransformOf(obj)) SetLayerBelow(*transform, layer);
}

std::vector<engine::GameObject*> Util::GetChildImgText(engine::Object* obj) {
  std::vector<engine::GameObject*> found;
  engine::GameObject* root = Child(obj, "");
  if (root == nullptr) return found;
  // Images come before texts whatever their order in the hierarchy, and an object carrying both is
  // listed twice.
  for (const ui::Image* image : root->GetComponentsInChildren<ui::Image>()) found.push_back(image->GetGameObject());
  for (const ui::Text* text : root->GetComponentsInChildren<ui::Text>()) found.push_back(text->GetGameObject());
  return found;
}

// Local scales multiply up the parent chain: 2 under 0.5 under 3 gives 3. Null gives one on each
// axis.
engine::Vector3 Util::GetTransformRealScale(const engine::Transform* t) {
  engine::Vector3 scale = engine::Vector3::One();
  for (; t != nullptr; t = t->Parent()) scale = engine::Vector3::Scale(scale, t->LocalScale());
  return scale;
}

Result<std::vector<engine::Vector3>> Util::NewVector(int length) {
  // Refused before the cast to size_t, which would turn -1 into a huge size.
  if (length < 0) return Result<std::vector<engine::Vector3>>::Fail("negative array length " + std::to_string(length));
  return std::vector<engine::Vector3>(static_cast<std::size_t>(length), engine::Vector3::Zero());
}

engine::Vector3 Util::RotateRound(engine::Vector3 position, engine::Vector3 center, engine::Vector3 axis,
                                  float angle) noexcept {
  return center + engine::Quaternion::AngleAxis(angle, axis) * (position - center);
}

float Util::GetV3ToV3Angle(engine::Vector3 from, engine::Vector3 to, engine::Vector3 up) noexcept {
  const float angle = engine::Vector3::Angle(from, to);
  // Angle has no sign, so the cross product supplies it: from x to y with up along z gives cross
  // (0,0,1) and dot 1, a positive quarter turn, and with up along -z a negative one. Parallel
  // vectors give dot 0 and stay positive.
  return engine::Vector3::Dot(up, engine::Vector3::Cross(from, to)) < 0 ? -angle : angle;
}

}  // namespace Corvane
