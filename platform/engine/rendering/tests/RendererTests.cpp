/*
 * Checks how renderers hold materials, and how a template's text properties become meshes,
 * materials, bones and lights. The first test follows one renderer as it moves from a shared
 * material to its own copy and back, with a second renderer as the witness that the shared one is
 * untouched. The second test instantiates a template whose references are names, two of which lead
 * nowhere.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/rendering/Light.h"
#include "platform/engine/rendering/RenderingTypes.h"
#include "platform/engine/rendering/SkinnedMeshRenderer.h"
#include "platform/engine/tests/TestSupport.h"

namespace engine {
namespace {

class RendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterRenderingTypes();
    // Made here and not at its declaration, so that the shader lookup comes after the registration
    // above.
    outline = std::make_shared<Material>("outline", Shader::Find("Standard"));
  }
  Engine engine;
  std::shared_ptr<Material> outline;
};

TEST_F(RendererTest, SharedMaterialsAreSharedUntilARendererTakesItsOwnCopy) {
  auto* a = GameObject::Create("a")->AddComponent<MeshRenderer>();
  auto* b = GameObject::Create("b")->AddComponent<MeshRenderer>();
  EXPECT_EQ(a->GetMaterial(), nullptr);  // none yet
  auto second = std::make_shared<Material>("second", Shader::Find("Standard"));
  a->SetSharedMaterials({outline, second});
  b->SetSharedMaterial(outline);

  outline->SetFloat("_HaloOutlineWidth", 0.02f);  // a change to the shared material reaches both
  // This read has a side effect: it copies the first material and puts the copy in the renderer's
  // first slot. GetSharedMaterial returns the copy from then on, so code that only wants to look
  // should ask for the shared material.
  const std::shared_ptr<Material> own = a->GetMaterial();
  EXPECT_EQ(own->GetName(), "outline (Instance)");
  EXPECT_EQ(a->GetMaterial(), own);  // made once
  EXPECT_EQ(a->GetSharedMaterial(), own);
  own->SetFloat("_HaloOutlineWidth", 0.0f);
  // The renderer b still holds the original, so the 0 written to the copy of a does not reach it
  // and 0.02 stays.
  EXPECT_FLOAT_EQ(b->GetSharedMaterial()->GetFloat("_HaloOutlineWidth"), 0.02f);
  EXPECT_EQ(a->GetSharedMaterials()[1], second);  // only the first was copied
  // GetMaterials copies whatever is still shared, here the second material, and keeps the copy
  // already made for the first.
  EXPECT_EQ(a->GetMaterials()[1]->GetName(), "second (Instance)");
  EXPECT_EQ(a->GetMaterials()[0], own);

  a->SetSharedMaterial(outline);  // given again: shared again, copied again on demand
  EXPECT_EQ(a->GetSharedMaterial(), outline);
  EXPECT_NE(a->GetMaterial(), outline);
  a->SetEnabled(false);
  EXPECT_FALSE(a->IsEnabled());
  a->SetReflectionProbeUsage(ReflectionProbeUsage::Off);
  EXPECT_EQ(a->GetReflectionProbeUsage(), ReflectionProbeUsage::Off);
}

TEST_F(RendererTest, TemplatesNameMaterialsMeshesAndBonesThatAreFoundOnceTheTemplateIsWhole) {
  auto mesh = std::make_shared<Mesh>("body_mesh");
  // The template refers to assets by name, so both must be in Resources before it is instantiated.
  Resources::Add("outline", outline);
  Resources::Add("body_mesh", mesh);
  PrefabNode part;
  part.name = "Body";
  PrefabNode skinned;
  skinned.name = "body";
  // Lists are written as comma-separated names; a name may contain a space, as the second bone's
  // does.
  skinned.components = {{"SkinnedMeshRenderer",
                         {{"mesh", "body_mesh"}, {"materials", "outline,absent"}, {"bones", "Bip001,Bip001 Spine,Tail"}, {"rootBone", "Bip001"}}}};
  PrefabNode hips;
  hips.name = "Bip001";
  PrefabNode spine;
  spine.name = "Bip001 Spine";
  hips.children = {spine};
  part.children = {skinned, hips};  // the bones come after the renderer in the template
  part.components = {{"Light", {{"type", "directional"}, {"intensity", "0.8"}, {"shadows", "soft"}, {"color", "1,0.5,0,1"}}},
                     {"ParticleSystemRenderer", {{"materials", "outline"}, {"trailMaterial", "outline"}}}};

  testing_support::LogCapture capture;
  GameObject* body = Prefab("part", part).Instantiate();
  auto* renderer = body->GetComponentInChildren<SkinnedMeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->GetSharedMesh(), mesh);
  // A missing material leaves no gap in the list, while a missing bone below keeps its place as
  // null. Bone weights refer to bones by index, so closing that gap would shift the bones after
  // it.
  ASSERT_EQ(renderer->GetSharedMaterials().size(), 1u);  // "absent" is logged and left out
  EXPECT_NE(capture.Text().find("\"absent\""), std::string::npos);
  const auto bones = renderer->GetBones();
  ASSERT_EQ(bones.size(), 3u);
  EXPECT_EQ(bones[0], body->GetTransform()->Find("Bip001"));
  EXPECT_EQ(bones[1], body->GetTransform()->Find("Bip001/Bip001 Spine"));
  EXPECT_EQ(bones[2], nullptr);  // no "Tail": logged
  EXPECT_NE(capture.Text().find("no bone \"Tail\""), std::string::npos);
  EXPECT_EQ(renderer->GetRootBone(), bones[0]);

  // The entry turns null right after Destroy, without an engine step, and the list keeps its
  // length; users of GetBones must check every entry.
  Object::Destroy(bones[1]->GetGameObject());
  EXPECT_EQ(renderer->GetBones()[1], nullptr);  // bones are held weakly
  renderer->SetBones({bones[0]});
  EXPECT_EQ(renderer->GetBones().size(), 1u);

  const Light* light = body->GetComponent<Light>();
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(light->GetType(), LightType::Directional);
  EXPECT_FLOAT_EQ(light->GetIntensity(), 0.8f);
  EXPECT_EQ(light->GetShadows(), LightShadows::Soft);
  EXPECT_EQ(light->GetColor(), (Color{1, 0.5f, 0, 1}));
  const auto* particles = body->GetComponent<ParticleSystemRenderer>();
  EXPECT_EQ(particles->GetTrailMaterial(), outline);
  EXPECT_EQ(particles->GetSharedMaterial(), outline);
  // Components can also be looked up by the type name that templates use.
  EXPECT_NE(body->GetComponent("ParticleSystemRenderer"), nullptr);
}

}  // namespace
}  // namespace engine
