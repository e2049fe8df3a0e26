/*
 * Assembles a character by copying a skeleton template, merging the skinned meshes of its part
 * templates onto it and discarding the part copies. The constructors store the part names and call
 * Rebuild; the change methods overwrite one name and call it again, so the name fields are the
 * state each merge starts from. Female hair, back piece and hat bypass the merge and are hung on
 * anchors during construction.
 */
#include "presentation/character/UCharacterController.h"

#include <spdlog/spdlog.h>

#include "framework/util/Util.h"
#include "platform/engine/Asset.h"
#include "platform/engine/Resources.h"
#include "presentation/character/GetSkinChild.h"
#include "presentation/character/UCombineSkinnedMgr.h"

namespace Presentation {
namespace {

// The skeleton is loaded with its own name as folder: "Role1" gives "RoleMesh/Role1/Role1".
std::shared_ptr<engine::Prefab> Template(const std::string& folder, const std::string& name) {
  return engine::Resources::Load<engine::Prefab>(UCharacterController::kRoot + folder + "/" + name);
}

engine::GameObject* Copy(const std::string& folder, const std::string& name,
                         engine::Transform* parent = nullptr) {
  const auto prefab = Template(folder, name);
  return prefab ? prefab->Instantiate(parent) : nullptr;
}

// The bare slot names whose first variant a new female character gets.
std::string DefaultVariant(const std::string& name, const char* bare) {
  // Only an exact match changes: "hair" becomes "hair1", while "hair2" or an empty name stays as
  // it is.
  return name == bare ? name + "1" : name;
}

// Attaches a copy of a part at local position zero under an anchor; nothing when either is missing.
void Attach(const std::string& folder, const std::string& part,
            const engine::Ref<engine::GameObject>& anchor) {
  engine::GameObject* at = anchor.Get();
  if (at == nullptr) return;
  if (engine::GameObject* copy = Copy(folder, part, at->GetTransform()))
    copy->GetTransform()->SetLocalPosition(engine::Vector3::Zero());
}

// One const combiner serves every Rebuild; the skinnedMgr held by UCharacterAssembly is a separate
// object.
const UCombineSkinnedMgr kCombiner;

}  // namespace

UCharacterController::UCharacterController(const std::string& skeleton, const std::string& body,
                                           const std::string& hair, const std::string& headband,
                                           const std::string& legs, const std::string& shoes,
                                           const std::string& torso, bool combine)
    : Role_Skeleton(skeleton),
      Role_Body(body),
      Role_Hair(hair),
      Role_Headband(headband),
      Role_Legs(legs),
      Role_Shoes(shoes),
      Role_Torso(torso) {
  Instance = Copy(skeleton, skeleton);
  // Construction goes on without a skeleton: the names are kept, Instance stays null and Rebuild
  // returns at once.
  if (!Instance) spdlog::error("character skeleton \"{}{}/{}\" not found", kRoot, skeleton, skeleton);
  // Has to come before Rebuild, because MaleParts adds the head only when m_MeshCount is 7.
  if (skeleton == "Role1") {
    m_MeshCount = 7;
    Role_Head = "head";
  }
  Rebuild(skeleton, MaleParts(), combine, false);
}

UCharacterController::UCharacterController(const std::string& skeleton, const std::string& back,
                                           const std::string& body, const std::string& clothes,
                                           const std::string& hair, const std::string& head,
                                           const std::string& pants, const std::string& shoes,
                                           const std::string& socks, bool combine, const std::string& eyes,
                                           const std::string& hat)
    : Woman_Skeleton(skeleton),
      Woman_Back(DefaultVariant(back, "back")),
      Woman_Body(body),
      Woman_Clothes(DefaultVariant(clothes, "clothes")),
      Woman_Hair(DefaultVariant(hair, "hair")),
      Woman_Head(head),
      Woman_Pants(DefaultVariant(pants, "pants")),
      Woman_Shoes(DefaultVariant(shoes, "shoes")),
      Woman_Socks(DefaultVariant(socks, "socks")),
      Woman_Eyes(eyes),
      Woman_Hat(hat) {
  Instance = Copy(skeleton, skeleton);
  engine::GameObject* instance = Instance.Get();
  if (instance == nullptr) {
    spdlog::error("character skeleton \"{}{}/{}\" not found", kRoot, skeleton, skeleton);
    // Leaves Instance null, so later equipment changes store names without building anything.
    return;
  }
  // Hair and hat share one anchor. A skeleton without GetSkinChild gets none of the three pieces
  // but is still merged.
  if (const auto* anchors = instance->GetComponent<GetSkinChild>()) {
    Attach(skeleton, Woman_Hair, anchors->m_Hair);
    Attach(skeleton, Woman_Back, anchors->m_Back);
    Attach(skeleton, Woman_Hat, anchors->m_Hair);
  }
  Rebuild(skeleton, FemaleParts(), combine, false);
  // Runs after Rebuild, so the transforms moved in here are not among the bones searched by the
  // first merge, though later merges do search them.
  if (const auto holder = engine::Resources::Load<engine::Prefab>(kChildHolder)) {
    engine::GameObject* copy = holder->Instantiate();
    // Each SetParent takes child 0 out of the holder, so the next child moves up to index 0;
    // counting an index upwards would skip every second one.
    while (copy->GetTransform()->ChildCount() > 0)
      copy->GetTransform()->GetChild(0)->SetParent(instance->GetTransform());
    engine::Object::Destroy(copy);  // emptied
  }
}

// Returns pointers to the fields, so Rebuild reads the names as they are at that moment and a slot
// must be written before the call.
std::vector<const std::string*> UCharacterController::MaleParts() const {
  std::vector<const std::string*> parts = {&Role_Body, &Role_Hair,  &Role_Headband,
                                           &Role_Legs, &Role_Shoes, &Role_Torso};
  if (m_MeshCount == 7) parts.push_back(&Role_Head);
  return parts;
}

std::vector<const std::string*> UCharacterController::FemaleParts() const {
  return {&Woman_Body, &Woman_Clothes, &Woman_Head, &Woman_Pants, &Woman_Shoes, &Woman_Socks, &Woman_Eyes};
}

void UCharacterController::Rebuild(const std::string& folder, const std::vector<const std::string*>& parts,
                                   bool combine, bool immediately) {
  engine::GameObject* instance = Instance.Get();
  if (instance == nullptr) return;
  std::vector<engine::GameObject*> copies;
  std::vector<engine::SkinnedMeshRenderer*> renderers;
  for (const std::string* part : parts) {
    engine::GameObject* copy = Copy(folder, *part);
    if (copy == nullptr) {
      spdlog::warn("character part \"{}{}/{}\" not found; left out", kRoot, folder, *part);
      // A missing template drops just this part; the merge goes on with the rest.
      continue;
    }
    copies.push_back(copy);
    // The argument true also finds renderers on inactive children. A null result is skipped by
    // CombineObject.
    renderers.push_back(copy->GetComponentInChildren<engine::SkinnedMeshRenderer>(true));
  }
  kCombiner.CombineObject(instance, renderers, combine);
  // The copies must live until the merge is done, since the renderers passed to it belong to them.
  for (engine::GameObject* copy : copies) {
    if (immediately) {
      engine::Object::DestroyImmediate(copy);
    } else {
      engine::Object::Destroy(copy);
    }
  }
}

void UCharacterController::ChangeEquipments(const std::string& path, int index, const std::string& equipment,
                                            bool combine) {
  std::string* const slots[] = {&Role_Body, &Role_Hair, &Role_Headband, &Role_Legs, &Role_Shoes, &Role_Torso};
  // Index 3 writes Role_Legs, for example. An index outside 0 to 5 changes no name, but the mesh
  // is still rebuilt.
  if (index >= 0 && index < 6) *slots[index] = equipment;
  Rebuild(path, MaleParts(), combine, true);
}

void UCharacterController::ChangeWomanEquipments(const std::string& path, int index,
                                                 const std::string& equipment, bool combine) {
  std::string* const slots[] = {&Woman_Back, &Woman_Body,  &Woman_Clothes, &Woman_Hair,
                                &Woman_Head, &Woman_Pants, &Woman_Shoes,   &Woman_Socks};
  if (index >= 0 && index < 8) *slots[index] = equipment;
  // Checked before rebuilding because Rebuild would silently take the part off the mesh, whereas
  // returning here leaves the character looking as before.
  if (!Template(path, equipment)) {
    const std::vector<::lua::LuaValue> tip = {
        ::lua::LuaValue(std::string("本地没有【") + equipment + "】装扮")};
    (void)Corvane::Util::CallMethod("UITipTextCtrl", "CreateTip", tip);
    return;
  }
  Rebuild(path, FemaleParts(), combine, true);
}

}  // namespace Presentation
