/*
 * Builds the aiming markers of the local player, a shot line and an arrow, as a tree of scene
 * objects under one root. The root takes the position of the local player's model in each late
 * update, and the line, its end marker, the arrow and both managers move with it as children. Each
 * marker is assembled while inactive, so its component wakes only once its fields are set. The
 * returned struct holds plain pointers into that tree.
 */
#include "match/hud/AimingMarkers.h"

#include <memory>
#include <string>
#include <vector>

#include "match/hud/UICanvasShootArrowsManager.h"
#include "match/hud/UICanvasShootBallTowardLineManager.h"
#include "match/services/MatchViewServices.h"
#include "platform/engine/rendering/Material.h"
#include "platform/engine/rendering/Renderer.h"
#include "platform/engine/rendering/Shader.h"

namespace Match {

namespace {

using engine::GameObject;

// A material on the client's shader of `name` with its one property (registered on first use).
std::shared_ptr<engine::Material> HudMaterial(const char* material, const char* shader, std::string_view property,
                                              engine::ShaderPropertyType type) {
  std::shared_ptr<engine::Shader> found = engine::Shader::Find(shader);
  // A shader known by this name but without the property counts as not found, so the returned
  // material's shader declares the property in either case.
  if (found == nullptr || found->FindProperty(property) == nullptr) {
    found = std::make_shared<engine::Shader>(shader, std::vector<engine::ShaderProperty>{{std::string(property), type}});
    engine::Shader::Register(found);
  }
  return std::make_shared<engine::Material>(material, found);
}

GameObject* Child(const char* name, GameObject* parent) { return GameObject::Create(name, parent->GetTransform()); }

engine::MeshRenderer* Mesh(GameObject* owner, std::shared_ptr<engine::Material> material) {
  auto* renderer = owner->AddComponent<engine::MeshRenderer>();
  renderer->SetSharedMaterial(std::move(material));
  return renderer;
}

}  // namespace

void LocalRoleAnchor::LateUpdate() {
  // With no services or no model for the local player, the root stays where it last was. Only the
  // position is copied, so turning the model does not turn the markers.
  const MatchViewServices* services = MatchViewServices::Current();
  const GameObject* model = services != nullptr ? services->Model(services->LocalPlayer().playerId) : nullptr;
  if (model != nullptr) GetTransform()->SetPosition(model->GetTransform()->Position());
}

AimingMarkers BuildAimingMarkers(engine::Transform* parent) {
  AimingMarkers markers;
  markers.root = GameObject::Create("AimingMarkers", parent);
  markers.root->AddComponent<LocalRoleAnchor>();

  // The line: pivot -> holder -> mesh, and the end marker it places; fields set before it wakes.
  GameObject* lineObject = Child("ShotLine", markers.root);
  lineObject->SetActive(false);
  GameObject* pivot = Child("Pivot", lineObject);
  engine::MeshRenderer* lineMesh = Mesh(Child("Mesh", Child("Holder", pivot)),
                                        HudMaterial("HudAimLine", "Hud/AimLine", UICanvasPassBallLine::kTilingProperty,
                                                    engine::ShaderPropertyType::Vector));
  markers.shotLine = lineObject->AddComponent<UICanvasShootBallTowardLine>();
  markers.shotLine->m_TranPoint = pivot->GetTransform();
  // The end marker hangs from the root, not from the line, so hiding or turning the line object
  // leaves it alone.
  markers.shotLine->selfTargetTrans = Child("ShotLineEnd", markers.root)->GetTransform();
  markers.shotLine->meshRenderer = lineMesh;
  lineObject->SetActive(true);  // wakes (takes its material copies), then hides until shown
  lineObject->SetActive(false);
  // The manager has its own object beside the line, which keeps it active while the line is
  // hidden.
  Child("ShotLineManager", markers.root)->AddComponent<UICanvasShootBallTowardLineManager>()->uICanvasShootBallTowardLine =
      markers.shotLine;

  // The arrow: turning root -> mesh -> tip; it hides itself when it wakes.
  GameObject* arrowObject = Child("Arrow", markers.root);
  arrowObject->SetActive(false);
  GameObject* arrowMesh = Child("ArrowMesh", arrowObject);
  Mesh(arrowMesh, HudMaterial("HudAimArrow", "Hud/AimArrow", UICanvas_ArrowFill::kProgressProperty,
                              engine::ShaderPropertyType::Float));
  // As a child of the mesh, the tip turns with the arrow and stays one local unit along the mesh's
  // negative x axis.
  Child("Tip", arrowMesh)->GetTransform()->SetLocalPosition({-1.0f, 0.0f, 0.0f});
  markers.arrow = arrowObject->AddComponent<UICanvas_ArrowFill>();
  markers.arrow->m_ArrowTrans = arrowObject->GetTransform();
  arrowObject->SetActive(true);
  Child("ArrowManager", markers.root)->AddComponent<UICanvasShootArrowsManager>()->uICanvasArrowFill = markers.arrow;
  return markers;
}

}  // namespace Match
