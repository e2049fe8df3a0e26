/*
 * Runs the dissolve, the particle emission wrappers and several small effect behaviours on objects
 * built in code, then compares material floats, emission flags and transforms after a known amount
 * of simulated time. The fixture puts the materials the dissolve loads by path into Resources, so
 * they are there before a test asks for them. Emission switching works on modules gathered at the
 * first frame, so those tests advance one frame before they switch anything. Expected values
 * follow from speed times elapsed time.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Resources.h"
#include "platform/engine/rendering/ParticleSystem.h"
#include "platform/engine/rendering/RenderingTypes.h"
#include "platform/engine/rendering/SkinnedMeshRenderer.h"
#include "platform/engine/rendering/TrailRenderer.h"
#include "platform/engine/tests/TestSupport.h"
#include "presentation/effects/EffectBase.h"
#include "presentation/effects/EffectObjectBehaviours.h"
#include "presentation/effects/RongJie.h"
#include "presentation/tests/TestScene.h"

namespace Presentation {
namespace {

using engine::GameObject;
using engine::Material;
using engine::ParticleSystem;
using engine::Vector3;
using engine::testing_support::Near;

// Shared set-up: the materials are stored under the paths built from RongJie's own constants, so a
// changed folder or name there carries over to these tests.
struct EffectTest : testing_support::MatchSceneFixture {
  EffectTest() {
    engine::RegisterRenderingTypes();
    engine::Resources::Add(RongJie::kMaskMaterial, NewMaterial("SelectRole_Quad"));
    engine::Resources::Add(std::string(RongJie::kRoleFolder) + RongJie::kRoleMaterialName,
                           NewMaterial("rongJie"));
    engine::Resources::Add(std::string(RongJie::kFolder) + "ballDissolve", NewMaterial("ballDissolve"));
  }
  static std::shared_ptr<Material> NewMaterial(const char* name) {
    return std::make_shared<Material>(name, engine::Shader::Find("Standard"));
  }
  // An effect object with `children` child systems (and one of its own).
  static GameObject* EffectObject(const char* name, int children) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<ParticleSystem>();
    for (int k = 0; k < children; ++k)
      GameObject::Create("Part", go->GetTransform())->AddComponent<ParticleSystem>();
    return go;
  }
  // Reads the switches with the object's own system first, then its children, so index 1 is child
  // 0 when the root has a system too.
  static std::vector<bool> Emission(const GameObject* go) {
    std::vector<bool> on;
    for (ParticleSystem* s : go->GetComponentsInChildren<ParticleSystem>())
      on.push_back(s->Emission().Enabled());
    return on;
  }
};

// Walks the hero dissolve from set-up to recovery. SetRoleMat arms it, frames carry it through
// both phases, and Recover returns the driven values to 0 and arms it again.
TEST_F(EffectTest, RongJieDissolvesAHeroInTwoPhasesAndRecovers) {
  GameObject* hero = GameObject::Create("Hero");
  auto* renderer = hero->AddComponent<engine::SkinnedMeshRenderer>();
  auto skin = NewMaterial("Skin");
  auto colour = std::make_shared<engine::Texture2D>("Colour", 2, 2);
  skin->SetTexture("_MainTex", colour);
  auto* dissolve = hero->AddComponent<RongJie>();
  // Replaces the renderer's materials with two: the dissolve material kept in mas, then the mask
  // material mat1. The skin gives its main texture to the dissolve material, so the hero keeps its
  // look while dissolving.
  dissolve->SetRoleMat(hero->GetTransform(), skin);
  ASSERT_EQ(renderer->GetSharedMaterials().size(), 2u);
  const auto& material = dissolve->mas.at(0);
  ASSERT_TRUE(material);
  EXPECT_EQ(renderer->GetSharedMaterials()[0], material);
  EXPECT_EQ(renderer->GetSharedMaterials()[1], dissolve->mat1);
  EXPECT_EQ(material->GetTexture("_vemik_traditional__default__torso__color"), colour);
  EXPECT_TRUE(dissolve->IsEnable);

  // _HighLight reaches 0.5 after 0.0625 s, a rate of 8 per second, so it arrives at 1 after 0.125
  // s, where the first phase ends.
  Frames(1, 0.0625f);
  EXPECT_FLOAT_EQ(material->GetFloat("_HighLight"), 0.5f);
  Frames(1, 0.0625f);  // 0.125 s: phase 1 done, phase 2 starts in the same frame
  EXPECT_FLOAT_EQ(material->GetFloat("_determine"), 2);
  EXPECT_TRUE(dissolve->IsEnableSecond);
  // Eight steps of 0.05 s bring _RimPower on the dissolve material and _Mask on the mask material
  // to 2 together, and the second phase then switches itself off.
  for (int k = 0; k < 8; ++k) Frames(1, 0.05f);  // 0.4 s more
  EXPECT_FLOAT_EQ(material->GetFloat("_RimPower"), 2);
  EXPECT_FLOAT_EQ(dissolve->mat1->GetFloat("_Mask"), 2);
  EXPECT_FALSE(dissolve->IsEnableSecond);

  dissolve->Recover();
  EXPECT_FLOAT_EQ(material->GetFloat("_HighLight"), 0);
  EXPECT_FLOAT_EQ(material->GetFloat("_determine"), 0);
  EXPECT_FLOAT_EQ(material->GetFloat("_RimPower"), 0);
  EXPECT_TRUE(dissolve->IsEnable);
}

// Covers the ball variant, which loads its material by name, and the cases where a material or the
// object is absent.
TEST_F(EffectTest, RongJieOnTheBallAndWithMissingMaterials) {
  GameObject* ball = GameObject::Create("Ball");
  auto* mesh = ball->AddComponent<engine::MeshRenderer>();
  auto* dissolve = ball->AddComponent<RongJie>();
  dissolve->SetZuQiuMat(ball->GetTransform(), "ballDissolve");
  EXPECT_EQ(mesh->GetSharedMaterials().at(0)->GetName(), "ballDissolve");

  dissolve->SetZuQiuMat(ball->GetTransform(), "noSuchMaterial");  // the slot stays empty
  EXPECT_FALSE(dissolve->mas.at(0));
  auto extra = NewMaterial("Extra");
  // Fills the separate mat field by hand while mas holds an empty entry, to show that the frame
  // update skips the gap and still reaches this material.
  dissolve->mat = extra;
  Frames(1, 0.0625f);  // the remaining material is still driven
  EXPECT_FLOAT_EQ(extra->GetFloat("_HighLight"), 0.5f);
  // No expectation follows: the test passes if this call and the next frame return without
  // crashing.
  dissolve->SetRoleMat(nullptr, nullptr);  // no object, no material: nothing breaks
  Frames(1);
}

// Compares four wrappers that react differently to the same call. They differ in which systems
// they switch, in how many children they need and in whether the flag follows the request.
TEST_F(EffectTest, EmissionSwitchesByWrapperKind) {
  GameObject* coverObject = EffectObject("Cover", 2);
  auto* cover = coverObject->AddComponent<Cover>();
  GameObject* own = GameObject::Create("TeXiao_ShiXueTieWei");
  // The parent has no system of its own, so Emission(own) lists just these two children.
  for (int k = 0; k < 2; ++k) EffectObject("Child", 0)->GetTransform()->SetParent(own->GetTransform());
  auto* children = own->AddComponent<ShiXueTieWeiEffect>();
  GameObject* lone = GameObject::Create("TeXiao_JueMingZhuiJi");
  EffectObject("Only", 0)->GetTransform()->SetParent(lone->GetTransform());
  auto* single = lone->AddComponent<JueMingZhuiJiEffect>();
  auto* chanQiu = EffectObject("TeXiao_TongYong_ChanQiu", 1)->AddComponent<ChanQiuEffect>();
  Frames(1);  // modules collected at the first frame

  cover->ChangeEmissionEnable(false);
  EXPECT_EQ(Emission(coverObject), (std::vector<bool>{false, false, false}));
  EXPECT_FALSE(cover->GetIsEnable());
  // Only the reference module is compared: a child switched by hand stays as it is.
  coverObject->GetTransform()
      ->GetChild(0)
      ->GetGameObject()
      ->GetComponent<ParticleSystem>()
      ->Emission()
      .SetEnabled(true);
  // The reference module is already off, so the request counts as done and nothing is written; the
  // result is off, on, off. The later request for on differs from the reference and therefore
  // writes to all three.
  cover->ChangeEmissionEnable(false);
  EXPECT_EQ(Emission(coverObject), (std::vector<bool>{false, true, false}));
  cover->ChangeEmissionEnable(true);
  cover->ChangeEmissionEnable(true);
  EXPECT_EQ(Emission(coverObject), (std::vector<bool>{true, true, true}));
  EXPECT_TRUE(cover->GetIsEnable());

  children->ChangeEmissionEnable(false);
  EXPECT_EQ(Emission(own), (std::vector<bool>{false, false}));
  single->ChangeEmissionEnable(false);  // fewer than two children: nothing switched, flag kept
  EXPECT_EQ(Emission(lone), (std::vector<bool>{true}));
  EXPECT_FALSE(single->GetIsEnable());

  // For this wrapper the flag stays false even after a request to enable.
  chanQiu->ChangeEmissionEnable(true);
  EXPECT_FALSE(chanQiu->GetIsEnable());
}

// Sets up six independent behaviours, lets them share five frames of 0.1 s, then checks each for
// the state due after 0.5 s.
TEST_F(EffectTest, SmallEffectBehaviours) {
  GameObject* scroll = GameObject::Create("Scroll");
  auto* renderer = scroll->AddComponent<engine::MeshRenderer>();
  renderer->SetSharedMaterial(NewMaterial("Water"));
  scroll->AddComponent<uvAnimation>();
  GameObject* mast = GameObject::Create("Net");
  mast->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(NewMaterial("Net"));
  auto* net = mast->AddComponent<MastAnimation>();
  net->currentPlayTime = 1;
  auto* mover = GameObject::Create("Mover")->AddComponent<AutoMove>();
  mover->move = true;
  mover->speed = {0, 0, 1};
  // A yaw of 90 degrees turns local z onto world +x. Movement in world space would leave x at 0,
  // so the check on x tells the two apart.
  mover->GetTransform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
  auto* spinner = GameObject::Create("Spinner")->AddComponent<Rotate>();
  GameObject* burst = GameObject::Create("Burst");
  auto* particles = GameObject::Create("Sparks", burst->GetTransform())->AddComponent<ParticleSystem>();
  // Without looping, emission lasts 0.2 s and the last particle lives 0.1 s more, so the burst is
  // over after about 0.3 s, well inside the simulated 0.5 s.
  particles->Main().loop = false;
  particles->Main().duration = 0.2f;
  particles->Main().startLifetime = 0.1f;
  burst->AddComponent<ParticleAutoDestruction>();
  // The raw pointer would dangle once the burst destroys itself; this reference turns false
  // instead, which makes the check below possible.
  const engine::Ref<GameObject> burstRef = burst;
  auto* trail = GameObject::Create("Trail")->AddComponent<engine::TrailRenderer>();
  trail->AddPosition({1, 2, 3});
  trail->GetGameObject()->AddComponent<ResetTrailRenderer>();

  for (int k = 0; k < 5; ++k) Frames(1, 0.1f);
  // Five float steps of 0.1 do not add up exactly, hence the tolerance. The offset moves by 0.1
  // per frame, and the spinner below by 10 degrees per frame.
  EXPECT_NEAR(renderer->GetMaterial()->GetTextureOffset("_MainTex").x, 0.5f, 1e-5f);
  EXPECT_FLOAT_EQ(mast->GetComponent<engine::MeshRenderer>()->GetSharedMaterial()->GetFloat("_mTime1"), 0.5f);
  EXPECT_GT(mover->GetTransform()->Position().x, 0.0f);  // along its own forward: world +x
  EXPECT_NEAR(spinner->GetTransform()->EulerAngles().y, 50.0f, 1e-3f);
  EXPECT_FALSE(burstRef);
  EXPECT_EQ(trail->PositionCount(), 0);
}

}  // namespace
}  // namespace Presentation
