/*
 * Checks that a controller's Move adds a world-space offset to the object's position, here under a
 * moved parent.
 */
#include "platform/engine/physics/CharacterController.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"

namespace engine {
namespace {

TEST(CharacterController, MoveShiftsItsObjectInWorldUnits) {
  Engine engine;
  GameObject* parent = GameObject::Create("Pitch");
  parent->GetTransform()->SetPosition({10, 0, 0});
  GameObject* hero = GameObject::Create("Hero", parent->GetTransform());
  auto* cc = hero->AddComponent<CharacterController>();
  cc->Move({1.5f, 0, -2});
  cc->Move({0, 0, 0});
  // 10 from the parent plus 1.5 moved gives 11.5; the zero move changes nothing.
  EXPECT_EQ(hero->GetTransform()->Position(), (Vector3{11.5f, 0, -2}));
  EXPECT_EQ(hero->GetTransform()->LocalPosition(), (Vector3{1.5f, 0, -2}));
}

}  // namespace
}  // namespace engine
