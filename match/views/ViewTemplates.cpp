/*
 * Builds the default view assets in code, encodes them into one bundle in memory and registers its
 * contents as built-in resources. The node helpers describe each prefab as a tree of named nodes
 * whose components carry string properties. Prefabs refer to the controller and the outline
 * material by name, so those names must match the assets added to the same bundle.
 */
#include "match/views/ViewTemplates.h"

#include "match/config/DefaultMatchConfig.h"
#include "platform/engine/AssetBundleWriter.h"
#include "platform/engine/rendering/Material.h"
#include "sim/record/QFSMAnimatorEnum.h"

namespace Match {
namespace {

using engine::PrefabComponent;
using engine::PrefabNode;

PrefabNode Node(std::string name, std::vector<PrefabComponent> components = {},
                std::vector<PrefabNode> children = {}) {
  PrefabNode node;
  node.name = std::move(name);
  node.components = std::move(components);
  node.children = std::move(children);
  return node;
}

PrefabNode OutlinedMesh(std::string name) {
  return Node(std::move(name), {{"SkinnedMeshRenderer", {{"materials", std::string(kOutlineMaterial)}}}});
}

PrefabComponent Animated() { return {"Animator", {{"controller", std::string(kHeroAnimatorController)}}}; }

// Passed along with the bundle at registration. It holds the same five names that
// DefaultViewTemplatesBundle adds, so the two lists have to change together.
constexpr std::string_view kTemplateNames[] = {kHeroAnimatorController, kOutlineMaterial, kRoleViewTemplate,
                                               kHeroModelTemplate, kFootBallTemplate};

}  // namespace

std::shared_ptr<engine::AnimatorController> HeroAnimatorController() {
  engine::AnimatorController::Definition definition;
  // One bool parameter per state name, so a name added to the simulation's table gets its
  // parameter without an edit here.
  for (std::string_view name : Sim::kQFSMAnimatorNames) {
    definition.parameters.push_back(
        {.name = std::string(name), .type = engine::AnimatorControllerParameterType::Bool});
  }
  // Layers are numbered in the order they are pushed, so this one has to come first for
  // "UpperBody" to be layer 1.
  definition.layers.push_back({.name = "Base Layer", .states = {{.name = "Stand"}}});
  definition.layers.push_back(
      {.name = "UpperBody",
       .defaultState = "Empty",
       .states = {
           {.name = "Empty"},
           {.name = "GiveMeBall", .motion = std::make_shared<engine::AnimationClip>("GiveMeBall", 1.0f)}}});
  return std::make_shared<engine::AnimatorController>(std::string(kHeroAnimatorController),
                                                      std::move(definition));
}

std::string DefaultViewTemplatesBundle() {
  const engine::Material outline(std::string(kOutlineMaterial), engine::Shader::Find(kOutlineShaderName));
  const PrefabNode roleView =
      Node(std::string(kRoleViewTemplate), {{"RoleInit", {}}},
           {Node("Model"), Node("TeamFlag", {}, {Node("TeamFlagCanvas")}), Node("LocalOnly")});
  // The collider lets the local role's shot area see the hero.
  const PrefabNode heroModel = Node(std::string(kHeroModelTemplate),
                                    {Animated(), {"RoleManager", {}}, {"CapsuleCollider", {{"center", "0,1,0"}}}},
                                    {Node("Skeleton"), OutlinedMesh("Body"), OutlinedMesh("Head")});
  // The plain "Shadow" node takes child 0 so that the outlined mesh lands at index 1; "Skeleton"
  // does the same for the hero model, whose outline code starts at child 1.
  const PrefabNode football = Node(std::string(kFootBallTemplate), {Animated(), {"FootBallManager", {}}},
                                   {Node("Shadow"), OutlinedMesh("BallMesh")});
  return engine::AssetBundleWriter()
      .Add(*HeroAnimatorController())
      .Add(outline)
      .AddPrefab(std::string(kRoleViewTemplate), roleView)
      .AddPrefab(std::string(kHeroModelTemplate), heroModel)
      .AddPrefab(std::string(kFootBallTemplate), football)
      .Encode();
}

bool AddDefaultViewTemplates() {
  return AddBundleAssetsAsResources(DefaultViewTemplatesBundle(), "matchviews", kTemplateNames);
}

}  // namespace Match
