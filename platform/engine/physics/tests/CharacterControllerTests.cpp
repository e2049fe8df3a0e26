#include "platform/engine/physics/CharacterController.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace engine {
namespace {

TEST(CharacterController, MoveCarriesItsObjectByTheWorldMotion) {
  Engine engine;
  GameObject* parent = GameObject::Create("parent");
  parent->GetTransform()->SetPosition({10, 0, 0});
  parent->GetTransform()->SetEulerAngles({0, 90, 0});
  GameObject* hero = GameObject::Create("hero", parent->GetTransform());
  auto* character = hero->AddComponent<CharacterController>();
  character->Move({0, 0, 2});
  character->Move({1, 0, 0});
  const Vector3 at = hero->GetTransform()->Position();
  EXPECT_NEAR(at.x, 11.0f, 1e-5f);
  EXPECT_NEAR(at.z, 2.0f, 1e-5f);
}

}  // namespace
}  // namespace engine
