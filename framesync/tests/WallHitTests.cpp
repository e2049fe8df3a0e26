/*
 * Covers what happens when something meets a wall: HitWell triggers mark a LeadCtrl as being at
 * the wall, and hitShield passes a synced physics collision on to the MainHitShield, which shows
 * it through its material. The trigger hooks are called by hand. The shield is checked by reading
 * its material after engine steps, and the last test lets PhysicsSyncNetManager move a ball into a
 * wall.
 */
#include "framesync/wallhit/WallHit.h"

#include <gtest/gtest.h>

#include "framesync/physics/PhysicsSyncNetManager.h"
#include "framesync/roles/LeadCtrl.h"
#include "framesync/testing/FrameSyncFixture.h"
#include "framesync/wallhit/MainHitShield.h"
#include "platform/physfix/scene/PhysCollider.h"
#include "platform/physfix/scene/PhysRigidBody.h"
#include "platform/physfix/scene/PhysTransform.h"

namespace FrameSync {
namespace {

using physfix::PhysFixed;

class WallHitTest : public testing_support::FrameSyncFixture {
 protected:
  MainHitShield* Shield() {
    engine::GameObject* object = engine::GameObject::Create("Shield");
    // The renderer has to sit on the shield's own object, as Start looks for it there.
    object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
        std::make_shared<engine::Material>("Shield", std::make_shared<engine::Shader>("Custom/HitShield")));
    auto* shield = object->AddComponent<MainHitShield>();
    // Four distinct numbers, so that the position written by Update can be told from one written
    // by PlayEffect.
    shield->position = {1, 2, 3, 4};
    // Lets Start fetch the renderer; a PlayEffect before that would not reach the material.
    engine.Step(0.02f);
    return shield;
  }
};

TEST_F(WallHitTest, OverlappingWallTriggersKeepTheHeroAtTheWall) {
  engine::GameObject* hero = Hero("Lead");
  auto* lead = hero->AddComponent<LeadCtrl>();
  hero->SetActive(true);
  auto* body = hero->AddComponent<engine::CapsuleCollider>();
  ASSERT_NE(body, nullptr);
  auto* first = engine::GameObject::Create("WallA")->AddComponent<HitWell>();
  auto* second = engine::GameObject::Create("WallB")->AddComponent<HitWell>();
  first->OnTriggerEnter(*body);
  second->OnTriggerEnter(*body);
  // The walls are counted, not just flagged: two enters make 2, this exit leaves 1, and the next
  // one reaches 0.
  first->OnTriggerExit(*body);
  EXPECT_TRUE(lead->hitWall);  // still inside the second
  second->OnTriggerExit(*body);
  EXPECT_FALSE(lead->hitWall);
  second->OnTriggerExit(*body);  // a stray exit does not go below zero
  // Had the stray exit taken the count to -1, this enter would only bring it back to 0 and hitWall
  // would stay false.
  first->OnTriggerEnter(*body);
  EXPECT_TRUE(lead->hitWall);

  auto* other = engine::GameObject::Create("Stone")->AddComponent<engine::BoxCollider>();
  first->OnTriggerEnter(*other);  // no LeadCtrl: ignored
}

TEST_F(WallHitTest, TheLastHitOfAFrameWinsAndOnlyItsTimeOutlastsTheFrame) {
  MainHitShield* shield = Shield();
  const auto material = shield->render->GetMaterial();
  shield->PlayEffect({5, 0, 5, 0}, 1.0f);
  engine.Step(0.5f);
  shield->PlayEffect({7, 0, 7, 0}, 2.0f);
  const float secondTime = shield->mTime;
  EXPECT_EQ(material->GetVector("_HitPos"), (engine::Vector4{7, 0, 7, 0}));
  EXPECT_EQ(material->GetFloat("_HitTime"), 2.0f);
  // This frame's Update puts back hitTime 3 and the shield's own position over the hit's 2 and {7,
  // 0, 7, 0}.
  engine.Step(0.02f);
  EXPECT_EQ(material->GetFloat("_mTime"), secondTime);
  EXPECT_EQ(material->GetFloat("_HitTime"), 3.0f);
  EXPECT_EQ(material->GetVector("_HitPos"), (engine::Vector4{1, 2, 3, 4}));
}

TEST_F(WallHitTest, ABodyHittingASyncedWallRipplesTheShield) {
  MainHitShield* shield = Shield();
  engine::GameObject* managerObject = engine::GameObject::Create("PhysicsSyncNetManager");
  managerObject->SetActive(false);
  auto* manager = managerObject->AddComponent<PhysicsSyncNetManager>();
  // Set while the manager is still inactive, so zero gravity is in place before it starts; the
  // ball then flies straight along z.
  manager->customConfig.gravity3D = {};
  managerObject->SetActive(true);
  manager->Init();

  engine::GameObject* wall = engine::GameObject::Create("Wall");
  wall->GetTransform()->SetPosition({0, 0, 3});
  wall->AddComponent<physfix::PhysBoxCollider>()->SetSize(
      {PhysFixed::FromInt(10), PhysFixed::FromInt(4), PhysFixed::FromInt(1)});
  wall->AddComponent<hitShield>();
  PhysicsSyncNetManager::InitializeGameObject(wall, {}, {});
  engine::GameObject* ball = engine::GameObject::Create("Ball");
  ball->AddComponent<physfix::PhysTransform>();
  auto* body = ball->AddComponent<physfix::PhysRigidBody>();
  ball->AddComponent<physfix::PhysSphereCollider>()->SetRadius(PhysFixed::kHalf);
  PhysicsSyncNetManager::InitializeGameObject(ball, {}, {});
  body->SetVelocity({PhysFixed::kZero, PhysFixed::kZero, PhysFixed::FromInt(10)});
  // The 20 updates are an upper limit that keeps a missed collision from looping forever.
  for (int i = 0; i < 20 && !Logged("碰撞墙壁！"); ++i) manager->PhysicsUpdate();
  EXPECT_TRUE(Logged("碰撞墙壁！"));
  const engine::Vector4 hit = shield->render->GetMaterial()->GetVector("_HitPos");
  // The wall is 1 thick around z 3, so its near face is at 2.5 and a ball of radius 0.5 touches it
  // with its centre near 2.
  EXPECT_GT(hit.z, 1.5f);  // where the ball's object was when it touched
  EXPECT_EQ(hit.w, 0.0f);

  SetGlobal("shield", wall->GetComponent<hitShield>());
  SetGlobal("ball", ball);
  EXPECT_EQ(Run("shield:OnSyncedCollisionEnter(ball)"), "");
}

}  // namespace
}  // namespace FrameSync
