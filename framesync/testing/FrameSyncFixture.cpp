/*
 * Makes the hero object and the animator controller that frame-sync tests work on. Hero builds an
 * inactive tree of named nodes with leg bones, box colliders and an animator, and leaves it to the
 * caller to add a role component and activate it. Controller builds a controller separately;
 * nothing here joins the two.
 */
#include "framesync/testing/FrameSyncFixture.h"

#include "framesync/RoleState.h"
#include "framesync/roles/FootCollider.h"

namespace FrameSync::testing_support {
namespace {

engine::Transform* Node(const std::string& name, engine::Transform* parent) {
  return engine::GameObject::Create(name, parent)->GetTransform();
}

engine::Transform* Boxed(const std::string& name, engine::Transform* parent, bool foot) {
  engine::Transform* t = Node(name, parent);
  t->GetGameObject()->AddComponent<engine::BoxCollider>();
  if (foot) t->GetGameObject()->AddComponent<FootCollider>();
  return t;
}

}  // namespace

std::shared_ptr<engine::AnimatorController> FrameSyncFixture::Controller(
    const std::vector<std::pair<std::string, float>>& clips, const std::vector<std::string>& floats) {
  engine::AnimatorController::Definition def;
  // Each role state name becomes a parameter, with or without a clip of that name, so a state's
  // bool has something to switch.
  for (std::string_view name : kRoleStateNames) def.parameters.push_back({std::string(name)});
  for (const std::string& name : floats)
    def.parameters.push_back({name, engine::AnimatorControllerParameterType::Float});
  engine::AnimatorControllerLayer layer{"Base Layer"};
  layer.states.push_back({"Empty"});
  for (const auto& [name, seconds] : clips)
    layer.states.push_back({name, std::make_shared<engine::AnimationClip>(name, seconds)});
  // The layer is moved from here, so its states must all be added before.
  def.layers.push_back(std::move(layer));
  return std::make_shared<engine::AnimatorController>("Hero", std::move(def));
}

engine::GameObject* FrameSyncFixture::Hero(const std::string& name) {
  engine::GameObject* hero = engine::GameObject::Create(name);
  // Switched off before any child or component is added, so nothing starts on a half-built tree.
  hero->SetActive(false);
  engine::Transform* root = hero->GetTransform();
  for (const char* child : {"Role_JiaoDiGuangQuan", "Role_JiaoDiGuangQuanOfMyTeam",
                            "Role_JiaoDiGuangQuanOfOtherTeam", "BallTarget"})
    Node(child, root);
  engine::Transform* pelvis = Node("Bip001 Pelvis", Node("Bip001", root));
  for (const char* side : {"L", "R"}) {
    const std::string s = side;
    engine::Transform* thigh = Node("Bip001 " + s + " Thigh", pelvis);
    engine::Transform* calf = Node("Bip001 " + s + " Calf", thigh);
    engine::Transform* foot = Node("Bip001 " + s + " Foot", calf);
    Node("Bip001 " + s + " Toe0", foot);
    // Foot and calf boxes also carry a FootCollider, the thigh box does not. Over both sides that
    // makes four foot colliders among six leg boxes.
    Boxed(s + " FootBox", foot, true);
    Boxed(s + " CalfBox", calf, true);
    Node(s + " ThighTwist", thigh);
    Boxed(s + " ThighBox", thigh, false);
  }
  Boxed("Body", root, false);
  engine::Transform* area = Node("CheckAreaParent", root);
  Boxed("CheckArea", area, false)->GetGameObject()->GetComponent<engine::BoxCollider>()->SetSize({1, 3, 1});
  hero->AddComponent<engine::Animator>();
  return hero;
}

}  // namespace FrameSync::testing_support
