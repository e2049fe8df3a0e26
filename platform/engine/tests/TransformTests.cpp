#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/tests/TestSupport.h"

namespace engine {
namespace {

using testing_support::Near;

class TransformTest : public ::testing::Test {
 protected:
  Engine engine;
  Transform* parent = GameObject::Create("Parent")->GetTransform();
  Transform* child = GameObject::Create("Child", parent)->GetTransform();
};

TEST_F(TransformTest, WorldValuesFollowTheParentChain) {
  parent->SetPosition({10, 0, 0});
  parent->SetRotation(Quaternion::Euler(0, 90, 0));
  parent->SetLocalScale({2, 2, 2});
  child->SetLocalPosition({1, 0, 0});
  child->SetLocalRotation(Quaternion::Euler(0, 90, 0));

  EXPECT_TRUE(Near(child->Position(), {10, 0, -2}));
  EXPECT_TRUE(Near(child->EulerAngles(), {0, 180, 0}));
  EXPECT_TRUE(Near(child->LossyScale(), {2, 2, 2}));
  EXPECT_TRUE(Near(child->Forward(), Vector3::Back()));
  EXPECT_TRUE(Near(parent->TransformPoint({1, 0, 0}), {10, 0, -2}));
  EXPECT_TRUE(Near(parent->InverseTransformPoint({10, 0, -2}), {1, 0, 0}));
  EXPECT_TRUE(Near(parent->TransformDirection(Vector3::Forward()), Vector3::Right()));
  EXPECT_TRUE(Near(parent->TransformVector(Vector3::Forward()), {2, 0, 0}));
  EXPECT_TRUE(Near(parent->InverseTransformDirection(Vector3::Right()), Vector3::Forward()));

  child->SetPosition({0, 5, 0});  // world writes go through the inverse
  EXPECT_TRUE(Near(child->Position(), {0, 5, 0}));
  EXPECT_TRUE(Near(child->LocalPosition(), {0, 2.5f, -5}));
}

TEST_F(TransformTest, ReparentingKeepsWorldOrLocalValues) {
  parent->SetPosition({5, 0, 0});
  parent->SetRotation(Quaternion::Euler(0, 90, 0));
  Transform* other = GameObject::Create("Other")->GetTransform();
  other->SetPosition({1, 1, 1});

  other->SetParent(parent, true);
  EXPECT_TRUE(Near(other->Position(), {1, 1, 1}));
  EXPECT_TRUE(Near(other->Rotation(), Quaternion::Identity()));
  other->SetParent(nullptr, false);
  EXPECT_TRUE(Near(other->Position(), other->LocalPosition()));
  EXPECT_EQ(other->Parent(), nullptr);

  parent->SetParent(child);  // a cycle is refused
  EXPECT_EQ(parent->Parent(), nullptr);
}

TEST_F(TransformTest, LookAtRotateAroundAndSiblings) {
  child->SetParent(nullptr);
  child->SetPosition({0, 0, 0});
  child->LookAt({0, 0, -10});
  EXPECT_TRUE(Near(child->Forward(), Vector3::Back()));
  child->SetPosition({1, 0, 0});
  child->RotateAround(Vector3::Zero(), Vector3::Up(), 90);
  EXPECT_TRUE(Near(child->Position(), {0, 0, -1}));
  child->Rotate({0, 90, 0});
  child->Translate(Vector3::Forward());  // in its own space

  Transform* a = GameObject::Create("A", parent)->GetTransform();
  Transform* b = GameObject::Create("B", parent)->GetTransform();
  EXPECT_EQ(parent->ChildCount(), 2);
  b->SetAsFirstSibling();
  EXPECT_EQ(parent->GetChild(0), b);
  EXPECT_EQ(a->GetSiblingIndex(), 1);
  EXPECT_EQ(parent->GetChild(5), nullptr);
  parent->DetachChildren();
  EXPECT_EQ(parent->ChildCount(), 0);
  EXPECT_TRUE(a->IsChildOf(a));
  EXPECT_FALSE(a->IsChildOf(parent));
}

// Counts the children-changed hooks its object gets.
class ChildWatcher : public Behaviour {
 public:
  int changes = 0;
  std::function<void()> onChange;
  std::function<void()> onUpdate;

 protected:
  void Update() override {
    if (onUpdate) std::exchange(onUpdate, nullptr)();
  }
  void OnTransformChildrenChanged() override {
    ++changes;
    if (onChange) onChange();
  }
};

TEST_F(TransformTest, ChildrenChangedReachesTheActiveBehavioursOfTheParent) {
  auto* watcher = parent->GetGameObject()->AddComponent<ChildWatcher>();
  auto* other = GameObject::Create("Other")->AddComponent<ChildWatcher>();
  Transform* second = GameObject::Create("Second", parent)->GetTransform();
  EXPECT_EQ(watcher->changes, 1);  // added at creation
  second->SetSiblingIndex(1);      // already there
  EXPECT_EQ(watcher->changes, 1);
  second->SetAsFirstSibling();
  EXPECT_EQ(watcher->changes, 2);
  second->SetParent(other->GetTransform());
  EXPECT_EQ(watcher->changes, 3);
  EXPECT_EQ(other->changes, 1);
  Object::Destroy(second->GetGameObject());  // outside a frame: at once
  EXPECT_EQ(other->changes, 2);

  watcher->SetEnabled(false);
  GameObject::Create("Unseen", parent);
  EXPECT_EQ(watcher->changes, 3);
  watcher->SetEnabled(true);
  // A child and its parent going in one frame: the parent, being destroyed, gets no hook.
  int changes = 0;
  watcher->onChange = [&changes] { ++changes; };
  other->onUpdate = [this] {
    Object::Destroy(child->GetGameObject());
    Object::Destroy(parent->GetGameObject());
  };
  engine.Step(0.02f);
  EXPECT_EQ(changes, 0);
}

}  // namespace
}  // namespace engine
