/*
 * Checks the stands' spectators, a waypoint walker and the goal net's transparency against a live
 * engine, first from C++ and then from scripts. The fixture owns the engine and a fixed random
 * seed; each test builds its objects, advances whole frames and reads back component fields,
 * animator parameters or materials. Timed behaviour is measured by counting frames, so its checks
 * allow one frame of error. The walker tests extend the fixture with a four-point path and judge
 * the sequence of targets rather than exact positions.
 */
#include <gtest/gtest.h>

#include <set>

#include "framework/lua/LuaManager.h"
#include "match/MatchTypes.h"
#include "match/audience/GuanZhongAI.h"
#include "match/audience/GuanZhongManager.h"
#include "match/audience/NetScripts.h"
#include "match/testing/MatchViewHarness.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/animation/AnimatorController.h"
#include "platform/engine/rendering/Material.h"
#include "platform/engine/rendering/Shader.h"
#include "platform/lua/Stack.h"

namespace Match {
namespace {

constexpr float kFrame = 0.05f;

class AudienceTest : public ::testing::Test {
 protected:
  AudienceTest() {
    // The engine member is declared last but is already constructed when this body runs. The fixed
    // seed makes the random waits and walks repeat from run to run.
    RegisterMatchTypes();
    engine::Random::InitState(7);
  }
  // A spectator whose animator has the cheer bool.
  Guanzhong* Spectator(const char* name) {
    engine::AnimatorController::Definition definition;
    definition.parameters.push_back({.name = "State", .type = engine::AnimatorControllerParameterType::Bool});
    definition.layers.push_back({.name = "Base Layer", .states = {{.name = "Sit"}}});
    engine::GameObject* go = engine::GameObject::Create(name);
    go->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(
        std::make_shared<engine::AnimatorController>("Crowd", std::move(definition)));
    return go->AddComponent<Guanzhong>();
  }
  // Reads the animator's parameter, not the component's own flags, so the tests see what reaches
  // the animation.
  static bool Cheers(const Guanzhong& g) { return g.GetGameObject()->GetComponent<engine::Animator>()->GetBool("State"); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kFrame);
  }

  engine::Engine engine;
};

TEST_F(AudienceTest, SpectatorsCheerAfterTheirWaitAndStopAfterTheCheer) {
  auto* manager = engine::GameObject::Create("Stand")->AddComponent<GuanZhongManager>();
  Guanzhong* a = Spectator("A");
  Guanzhong* b = Spectator("B");
  // The null entry checks that an empty place in the list is tolerated.
  manager->guanzhongs = {a, b, nullptr};
  Frames(1);
  manager->SetGuanZhongInfo();
  const float firstWait = a->m_time;
  manager->SetGuanZhongInfo();  // asked again: a new wait
  EXPECT_NE(a->m_time, firstWait);
  for (Guanzhong* g : {a, b}) {
    EXPECT_TRUE(g->m_State);
    EXPECT_GE(g->m_time, 0.3f);
    EXPECT_LE(g->m_time, 1.5f);
  }
  // Frame by frame: the cheer begins once the wait is over and lasts 2 to 3.5 s.
  const float wait = a->m_time;
  // The limit of 2 s lies above the longest wait of 1.5 s, so a cheer that never starts fails the
  // check below instead of looping forever. A wait of 0.52 s, for example, shows at t = 0.55.
  float t = 0;
  while (!Cheers(*a) && t < 2) {
    Frames(1);
    t += kFrame;
  }
  EXPECT_NEAR(t, wait, kFrame + 1e-4f);
  EXPECT_TRUE(a->m_state1);
  EXPECT_FALSE(a->m_State);
  // m_time is reused: it now holds the cheer's length, which is why the wait was copied before the
  // loop.
  const float cheer = a->m_time;
  EXPECT_GE(cheer, 2.0f);
  EXPECT_LE(cheer, 3.5f);
  t = kFrame;  // the first frame of the cheer counted in the frame it began
  while (Cheers(*a) && t < 5) {
    Frames(1);
    t += kFrame;
  }
  EXPECT_NEAR(t, cheer, kFrame + 1e-4f);
  EXPECT_FALSE(a->m_state1);
  // 80 frames are 4 s. With the 2.3 s or so that a has already used, this exceeds b's longest wait
  // and cheer, 1.5 + 3.5 = 5 s.
  Frames(80);
  EXPECT_FALSE(Cheers(*a) || Cheers(*b)) << "idle until asked again";
  EXPECT_EQ(b->m_timer, 0.0f);
}

class WalkerTest : public AudienceTest {
 protected:
  // walker is initialised below, after the base fixture has made the engine and before this body
  // uses it.
  WalkerTest() {
    const char* names[] = {"P0", "P1", "P2", "P3"};
    for (int i = 0; i < 4; ++i) {
      auto* point = engine::GameObject::Create(names[i])->GetTransform();
      point->SetPosition({static_cast<float>(i), 0, 0});
      walker->m_Poss.emplace_back(point);
    }
    // 20 units/s * 0.05 s = 1 unit, the gap between neighbouring points.
    walker->m_Speed = 20;  // a waypoint a frame
  }
  // The waypoints headed for, frame by frame.
  std::vector<int> Walk(int frames) {
    std::vector<int> targets;
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      targets.push_back(walker->m_PosIndex);
    }
    return targets;
  }
  GuanZhongAI* walker = engine::GameObject::Create("Walker")->AddComponent<GuanZhongAI>();
};

TEST_F(WalkerTest, TurnsBackAtTheEndsWhenAsked) {
  walker->m_IsState = true;
  const std::vector<int> targets = Walk(40);
  std::set<std::pair<int, int>> steps;
  // Pairs of successive targets; the set keeps each distinct move once. A difference of exactly 1
  // rules out both a jump from 3 to 0 and a target kept for two frames.
  for (std::size_t i = 1; i < targets.size(); ++i) steps.insert({targets[i - 1], targets[i]});
  for (const auto& [from, to] : steps) EXPECT_EQ(std::abs(from - to), 1) << from << " -> " << to;
  EXPECT_TRUE(steps.contains({2, 3}) && steps.contains({3, 2})) << "reaches the far end and comes back";
  EXPECT_EQ(walker->GetTransform()->Position().y, 0.0f);
}

TEST_F(WalkerTest, MayWrapBetweenTheEndsOtherwise) {
  const std::vector<int> targets = Walk(200);
  bool wrapped = false;
  for (std::size_t i = 1; i < targets.size(); ++i) {
    const int from = targets[i - 1], to = targets[i];
    wrapped = wrapped || (from == 0 && to == 3) || (from == 3 && to == 0);
    // 0 is a target kept for another frame, 1 a neighbour and 3 the wrap between the ends; a jump
    // of 2 is an error.
    EXPECT_TRUE(std::abs(from - to) <= 1 || std::abs(from - to) == 3) << from << " -> " << to;
  }
  EXPECT_TRUE(wrapped);
  // A walker without a path stays put.
  walker->m_Poss.resize(1);
  // m_PosIndex may still be as high as 3 here, beyond the single point left.
  const engine::Vector3 at = walker->GetTransform()->Position();
  Frames(3);
  EXPECT_EQ(walker->GetTransform()->Position(), at);
}

TEST_F(AudienceTest, TheNetTurnsSeeThroughAndKeepsTheShaderWhenOpaque) {
  engine::GameObject* net = engine::GameObject::Create("Net");
  engine::GameObject* inactive = engine::GameObject::Create("Back", net->GetTransform());
  // An inactive child must be collected too, hence the three renderers expected below.
  inactive->SetActive(false);
  std::vector<engine::MeshRenderer*> meshes;
  for (engine::GameObject* go : {net, engine::GameObject::Create("Side", net->GetTransform()), inactive}) {
    auto* mesh = go->AddComponent<engine::MeshRenderer>();
    // Each mesh gets its own material, so changing one cannot make the checks on the others pass.
    auto material = std::make_shared<engine::Material>("Net", engine::Shader::Find("Standard"));
    material->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    mesh->SetSharedMaterial(material);
    meshes.push_back(mesh);
  }
  auto* scripts = net->AddComponent<NetScripts>();
  scripts->TransparencySet(0.5f);  // before its first frame it knows no renderer
  EXPECT_EQ(meshes[0]->GetSharedMaterial()->GetColor().a, 1.0f);
  Frames(1);
  ASSERT_EQ(scripts->renderer.size(), 3U);
  scripts->TransparencySet(0.3f);
  for (engine::MeshRenderer* mesh : meshes) {
    const auto material = mesh->GetSharedMaterial();
    EXPECT_EQ(material->GetShader()->GetName(), "Transparent/Diffuse");
    EXPECT_EQ(material->GetColor(), (engine::Color{0.2f, 0.4f, 0.6f, 0.3f}));
  }
  scripts->TransparencySet(1.0f);
  // meshes[2] belongs to the inactive child.
  EXPECT_EQ(meshes[2]->GetSharedMaterial()->GetColor().a, 1.0f);
  EXPECT_EQ(meshes[2]->GetSharedMaterial()->GetShader()->GetName(), "Transparent/Diffuse");
}

TEST_F(AudienceTest, ScriptsListTheSpectatorsAndAskThemToCheer) {
  Testing::ScriptHost scripts;
  auto* manager = engine::GameObject::Create("Stand")->AddComponent<GuanZhongManager>();
  Guanzhong* a = Spectator("A");
  Spectator("B");
  // The script only borrows the manager; the engine object keeps ownership.
  Corvane::LuaManager::lua->Globals().Set("stand", ::lua::NativeObject::Borrow(manager));
  EXPECT_EQ(scripts.Run("local list = {} "
                        "for _, name in ipairs({'A', 'B'}) do "
                        "  list[#list + 1] = GameObject.Find(name):GetComponent('Guanzhong') end "
                        "stand.guanzhongs = list return #stand.guanzhongs"),
            "2");
  // The manager is itself a component but not a Guanzhong, so the assignment raises an error. The
  // next chunk still finds A first, so the old list survives.
  EXPECT_NE(scripts.Run("stand.guanzhongs = {stand}").find("bad argument"), std::string::npos) << "spectators only";
  EXPECT_EQ(scripts.Run("stand:SetGuanZhongInfo() return stand.guanzhongs[1].gameObject.name"), "A");
  EXPECT_TRUE(a->m_State);
  // C++ counts from 0, so this is B, while the script's index 1 above was A.
  EXPECT_TRUE(manager->guanzhongs[1]->m_State);
}

}  // namespace
}  // namespace Match
