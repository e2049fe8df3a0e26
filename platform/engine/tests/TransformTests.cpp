/*
 * Checks Transform over small hierarchies: conversion between local and world values, world
 * matrices kept between reads, reparenting, sibling order and the children-changed hook. The
 * fixture supplies an engine and a parent with one child, and the tests add further objects as
 * needed. FreshWorld gives a reference result from local values alone, and ChildWatcher turns hook
 * calls into counts. Frames matter in the last test, where objects are destroyed during an engine
 * step.
 */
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
  // Members are initialised in declaration order, so the engine exists before the two objects are
  // created, and parent before the child that is placed under it.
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

  // The child's local (1, 0, 0) is scaled to (2, 0, 0), turned by the 90 degree yaw to (0, 0, -2),
  // then moved by (10, 0, 0). The two yaws add up to 180, so its forward is back.
  EXPECT_TRUE(Near(child->Position(), {10, 0, -2}));
  EXPECT_TRUE(Near(child->EulerAngles(), {0, 180, 0}));
  EXPECT_TRUE(Near(child->LossyScale(), {2, 2, 2}));
  EXPECT_TRUE(Near(child->Forward(), Vector3::Back()));
  EXPECT_TRUE(Near(parent->TransformPoint({1, 0, 0}), {10, 0, -2}));
  EXPECT_TRUE(Near(parent->InverseTransformPoint({10, 0, -2}), {1, 0, 0}));
  // A direction is rotated but not scaled, so its length stays 1; TransformVector below also
  // applies the scale of 2.
  EXPECT_TRUE(Near(parent->TransformDirection(Vector3::Forward()), Vector3::Right()));
  EXPECT_TRUE(Near(parent->TransformVector(Vector3::Forward()), {2, 0, 0}));
  EXPECT_TRUE(Near(parent->InverseTransformDirection(Vector3::Right()), Vector3::Forward()));

  child->SetPosition({0, 5, 0});  // world writes go through the inverse
  EXPECT_TRUE(Near(child->Position(), {0, 5, 0}));
  // The inverse runs in reverse order: (0, 5, 0) less (10, 0, 0) is (-10, 5, 0), turning back
  // gives (0, 5, -10), and halving gives (0, 2.5, -5).
  EXPECT_TRUE(Near(child->LocalPosition(), {0, 2.5f, -5}));
}

// The world matrix through the parent chain, worked out afresh from the local values.
Matrix4x4 FreshWorld(const Transform& t) {
  const Matrix4x4 local = Matrix4x4::TRS(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
  // Recurses up to the root, with the parent's matrix on the left so that local values apply
  // first. It never reads a kept world matrix.
  return t.Parent() != nullptr ? FreshWorld(*t.Parent()) * local : local;
}

// A world matrix is kept between reads: every later move of the transform or of one above it,
// reparenting included, must show in the next read.
TEST_F(TransformTest, AKeptWorldMatrixFollowsEveryLaterMove) {
  Transform* grandchild = GameObject::Create("Grandchild", child)->GetTransform();
  Transform* other = GameObject::Create("Other")->GetTransform();
  other->SetPosition({0, 5, 0});
  child->SetLocalPosition({1, 0, 0});
  grandchild->SetLocalPosition({0, 0, 1});
  // The order matters: each move starts from the state the previous ones left, and "other" is
  // moved before, during and after its time as the child's parent.
  const std::pair<const char*, std::function<void()>> moves[] = {
      {"parent local position", [&] { parent->SetLocalPosition({2, 0, 0}); }},
      {"child local rotation", [&] { child->SetLocalRotation(Quaternion::Euler(0, 45, 0)); }},
      {"parent local scale", [&] { parent->SetLocalScale({2, 1, 3}); }},
      {"child local euler angles", [&] { child->SetLocalEulerAngles({10, 0, 0}); }},
      {"child world position", [&] { child->SetPosition({-3, 1, 4}); }},
      {"parent world rotation", [&] { parent->SetRotation(Quaternion::Euler(0, 0, 30)); }},
      {"parent translate and rotate", [&] { parent->Translate({1, 1, 1}); parent->Rotate({0, 20, 0}); }},
      {"child look at", [&] { child->LookAt({5, 5, 5}); }},
      {"other moved before it is a parent", [&] { other->SetLocalPosition({0, 6, 0}); }},
      {"child under other, world kept", [&] { child->SetParent(other, true); }},
      {"other moved", [&] { other->SetLocalRotation(Quaternion::Euler(0, 90, 0)); }},
      {"child back, locals kept", [&] { child->SetParent(parent, false); }},
      {"child to the root", [&] { child->SetParent(nullptr, false); }},
  };
  for (const auto& [what, move] : moves) {
    (void)grandchild->LocalToWorldMatrix();  // keeps the chain's matrices
    (void)other->LocalToWorldMatrix();
    // The reads just before fill the kept matrices, so a move that fails to mark them outdated
    // shows up as a stale result below.
    move();
    EXPECT_EQ(grandchild->LocalToWorldMatrix(), FreshWorld(*grandchild)) << what;
    EXPECT_EQ(other->LocalToWorldMatrix(), FreshWorld(*other)) << what;
    EXPECT_TRUE(Near(grandchild->Position(), FreshWorld(*grandchild).MultiplyPoint3x4({}))) << what;
  }
}

TEST_F(TransformTest, ReparentingKeepsWorldOrLocalValues) {
  parent->SetPosition({5, 0, 0});
  parent->SetRotation(Quaternion::Euler(0, 90, 0));
  Transform* other = GameObject::Create("Other")->GetTransform();
  other->SetPosition({1, 1, 1});

  // Keeping the world values forces new local ones: (1, 1, 1) under a parent at (5, 0, 0) with a
  // 90 degree yaw becomes about (-1, 1, -4).
  other->SetParent(parent, true);
  EXPECT_TRUE(Near(other->Position(), {1, 1, 1}));
  EXPECT_TRUE(Near(other->Rotation(), Quaternion::Identity()));
  // Here the local values stay, and without a parent they are the world values too.
  other->SetParent(nullptr, false);
  EXPECT_TRUE(Near(other->Position(), other->LocalPosition()));
  EXPECT_EQ(other->Parent(), nullptr);

  // The child already sits under parent, so accepting this would close a loop, and a walk up the
  // chain such as FreshWorld would never end.
  parent->SetParent(child);  // a cycle is refused
  EXPECT_EQ(parent->Parent(), nullptr);
}

TEST_F(TransformTest, LookAtRotateAroundAndSiblings) {
  child->SetParent(nullptr);
  child->SetPosition({0, 0, 0});
  child->LookAt({0, 0, -10});
  EXPECT_TRUE(Near(child->Forward(), Vector3::Back()));
  child->SetPosition({1, 0, 0});
  // A quarter turn about the up axis through the origin takes +x to -z.
  child->RotateAround(Vector3::Zero(), Vector3::Up(), 90);
  EXPECT_TRUE(Near(child->Position(), {0, 0, -1}));
  child->Rotate({0, 90, 0});
  child->Translate(Vector3::Forward());  // in its own space

  Transform* a = GameObject::Create("A", parent)->GetTransform();
  Transform* b = GameObject::Create("B", parent)->GetTransform();
  // The fixture's child went to the root above, so A and B are the two left.
  EXPECT_EQ(parent->ChildCount(), 2);
  b->SetAsFirstSibling();
  EXPECT_EQ(parent->GetChild(0), b);
  EXPECT_EQ(a->GetSiblingIndex(), 1);
  EXPECT_EQ(parent->GetChild(5), nullptr);
  parent->DetachChildren();
  EXPECT_EQ(parent->ChildCount(), 0);
  // A transform counts as a child of itself, even after it has been detached.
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
    // The action is taken out of the slot before it is called, so it runs once, and it stays alive
    // in the temporary even if it changes onUpdate.
    if (onUpdate) std::exchange(onUpdate, nullptr)();
  }
  void OnTransformChildrenChanged() override {
    ++changes;
    if (onChange) onChange();
  }
};

TEST_F(TransformTest, ChildrenChangedReachesTheActiveBehavioursOfTheParent) {
  // Added after the fixture's child was already in place, so its count starts at 0.
  auto* watcher = parent->GetGameObject()->AddComponent<ChildWatcher>();
  auto* other = GameObject::Create("Other")->AddComponent<ChildWatcher>();
  Transform* second = GameObject::Create("Second", parent)->GetTransform();
  EXPECT_EQ(watcher->changes, 1);  // added at creation
  second->SetSiblingIndex(1);      // already there
  EXPECT_EQ(watcher->changes, 1);
  second->SetAsFirstSibling();
  EXPECT_EQ(watcher->changes, 2);
  // A move between parents notifies both: the old one goes from 2 to 3, the new one from 0 to 1.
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
  // Counts into a local, since the watcher goes away with its object during the step.
  watcher->onChange = [&changes] { ++changes; };
  // Run from the Update of an object outside parent's hierarchy, so both Destroy calls fall within
  // one frame. The child is asked for first.
  other->onUpdate = [this] {
    Object::Destroy(child->GetGameObject());
    Object::Destroy(parent->GetGameObject());
  };
  engine.Step(0.02f);
  EXPECT_EQ(changes, 0);
}

}  // namespace
}  // namespace engine
