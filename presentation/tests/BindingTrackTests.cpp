/*
 * Plays short timelines frame by frame and checks what the transform and dynamic-binding tracks do
 * to the scene. Each test builds its tracks and clips first, collects pairs of track and object,
 * and then calls Play, which hands them to the director. Quarter-second frames carry the time past
 * clip starts and ends, so each expectation belongs to a known moment. Clips refer to their
 * targets by track name or, when rebinding, also by object name under a root.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/engine/animation/Animator.h"
#include "platform/engine/physics/CharacterController.h"
#include "platform/engine/tests/TestSupport.h"
#include "platform/timeline/TimelineDirector.h"
#include "presentation/tests/TestScene.h"
#include "presentation/timeline/AnimatorTrack.h"
#include "presentation/timeline/DynamicBindingTrack.h"
#include "presentation/timeline/TimeScaleTrack.h"
#include "presentation/timeline/TransformTrack.h"

namespace Presentation {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using engine::testing_support::LogCapture;
using engine::testing_support::Near;
using Type = TransformTrackAsset::Type;

// Gives each test one asset and one director. The pairs wait in bindings until Play, so whatever a
// test wants bound at the start has to be added before that call.
struct BindingTrackTest : testing_support::MatchSceneFixture {
  void Play() {
    timelineAsset->SetFixedDuration(2.0);
    director->SetPlayableAsset(timelineAsset);
    // Bindings are kept by the director and not by the asset, so they are set on it here, before
    // playback starts.
    for (auto& [track, object] : bindings) director->SetGenericBinding(track, object);
    director->Play();
  }
  void Quarter(int count = 1) { Frames(count, 0.25f); }
  // The track does no work of its own here: it gives the object a name that clips can look up. A
  // null object yields a track that exists but leads to nothing.
  NoneTrack& Bound(const char* name, engine::Object* object) {
    auto& track = timelineAsset->CreateTrack<NoneTrack>(name);
    bindings.emplace_back(&track, object);
    return track;
  }

  std::shared_ptr<timeline::TimelineAsset> timelineAsset = std::make_shared<timeline::TimelineAsset>("Cut");
  timeline::TimelineDirector* director =
      GameObject::Create("Director")->AddComponent<timeline::TimelineDirector>();
  std::vector<std::pair<const timeline::TrackAsset*, engine::Object*>> bindings;
};

TEST_F(BindingTrackTest, TransformTrackCarriesChildrenOnTheParentAndPutsThemBack) {
  GameObject* anchor = GameObject::Create("Anchor");
  anchor->GetTransform()->SetPosition({10, 0, 5});
  anchor->GetTransform()->SetRotation(Quaternion::Euler(0, 90, 0));
  GameObject* home = GameObject::Create("Bench");
  GameObject* hero = GameObject::Create("Hero", home->GetTransform());
  // A non-zero local position tells a real restore apart from a reset to zero.
  hero->GetTransform()->SetLocalPosition({1, 2, 3});
  auto* controller = hero->AddComponent<engine::CharacterController>();
  Bound("TransformEditor", anchor->GetTransform());
  Bound("Human", hero);

  auto& track = timelineAsset->CreateTrack<TransformTrack>("Carry");
  auto clip = std::make_shared<TransformTrackAsset>();
  TransformTrackAsset::TransformEditor editor;
  // Each entry holds a track name, the kind of object bound there, and a position and angle offset
  // from the parent.
  editor.transformChildAttr = {{"Human", Type::GameObject, {{0, 1, 0}, {0, 10, 0}}},
                               {"Human", Type::Transform, {{9, 9, 9}, {}}},  // a later namesake is ignored
                               {"Missing", Type::Transform, {}}};
  clip->transformEditor = {editor};
  track.CreateClip(clip, 0, 1.0);
  Play();  // t 0: the first frame step only saves
  EXPECT_EQ(hero->GetTransform()->Parent(), home->GetTransform());
  Quarter();  // the next frame step attaches
  EXPECT_EQ(hero->GetTransform()->Parent(), anchor->GetTransform());
  EXPECT_TRUE(Near(hero->GetTransform()->Position(), {10, 1, 5}));  // offset in world axes
  // The rotation adds the parent's quaternion components, not its angles: about 0.71 degrees.
  const float qy = std::sin(45.0f * engine::Mathf::kDeg2Rad);
  EXPECT_TRUE(Near(hero->GetTransform()->Rotation(), Quaternion::Euler(0, 10 + qy, 0)));
  EXPECT_FALSE(controller->IsEnabled());

  // Five quarter-second frames make 1.25 s, beyond the clip's end at 1 s, so parent, local
  // position and controller return to their saved state.
  Quarter(4);  // left the clip
  EXPECT_EQ(hero->GetTransform()->Parent(), home->GetTransform());
  EXPECT_TRUE(Near(hero->GetTransform()->LocalPosition(), {1, 2, 3}));
  EXPECT_TRUE(controller->IsEnabled());
}

TEST_F(BindingTrackTest, TransformTrackMovesTheParentOntoAnotherTrackAndLogsMissingChildren) {
  GameObject* anchor = GameObject::Create("Anchor");
  GameObject* spot = GameObject::Create("Spot");
  spot->GetTransform()->SetPosition({0, 0, 20});
  GameObject* ball = GameObject::Create("BallModel");
  Bound("TransformEditor", anchor->GetTransform());
  Bound("Spot", spot->GetTransform());
  Bound("Ball", ball->GetTransform());
  Bound("Unbound", nullptr);
  auto& track = timelineAsset->CreateTrack<TransformTrack>("Carry");
  auto clip = std::make_shared<TransformTrackAsset>();
  TransformTrackAsset::TransformEditor editor;
  // With Other, the carrying parent itself takes the place of the object bound to the named track,
  // here Spot at z 20.
  editor.parentTargetAttr = {TransformTrackAsset::TargetType::Other, {"Spot", Type::Transform, {}}};
  editor.transformChildAttr = {{"Ball", Type::Transform, {}}, {"Unbound", Type::Transform, {}}};
  clip->transformEditor = {editor};
  track.CreateClip(clip, 0, 0.5);
  // Opened before Play so that messages from the first frame step on are captured.
  LogCapture log;
  Play();
  Quarter();
  EXPECT_TRUE(Near(anchor->GetTransform()->Position(), {0, 0, 20}));
  EXPECT_EQ(ball->GetTransform()->Parent(), anchor->GetTransform());
  // This frame reaches 0.5 s, where the clip has already ended. The ball started without a parent,
  // so it must end without one.
  Quarter();
  EXPECT_EQ(ball->GetTransform()->Parent(), nullptr);
  EXPECT_NE(log.Text().find("Unbound is null"), std::string::npos);
}

TEST_F(BindingTrackTest, DynamicBindingRebindsTracksToObjectsFoundByName) {
  GameObject* squad = GameObject::Create("Squad");
  GameObject* keeper = GameObject::Create("Keeper", squad->GetTransform());
  keeper->SetActive(false);  // found under the root even while inactive
  GameObject* striker = GameObject::Create("Striker", squad->GetTransform());
  auto* strikerAnimator = striker->AddComponent<engine::Animator>();
  auto& keeperTrack = timelineAsset->CreateTrack<AnimatorTrack>("KeeperAnim");
  auto& strikerTrack = timelineAsset->CreateTrack<AnimatorTrack>("StrikerAnim");
  // Bound to the striker at first, so that the later unbinding can be seen.
  auto& propTrack = Bound("Prop", striker);
  auto& binder = timelineAsset->CreateTrack<DynamicBindingTrack>("Bind");
  // The object bound to the binder's own track is the root under which the names are searched.
  bindings.emplace_back(&binder, squad->GetTransform());
  auto clip = std::make_shared<DynamicBindingTrackAsset>();
  // StrikerAnim is listed twice: the Ghost entry finds nothing, and the Striker entry after it
  // still binds. NoSuchTrack matches no track in the asset.
  clip->bindConfList = {{"KeeperAnim", DynamicBindingTrackAsset::Type::Animator, "Keeper"},
                        {"StrikerAnim", DynamicBindingTrackAsset::Type::Animator, "Ghost"},
                        {"StrikerAnim", DynamicBindingTrackAsset::Type::Animator, "Striker"},
                        {"Prop", DynamicBindingTrackAsset::Type::GameObject, "Ghost"},
                        {"NoSuchTrack", DynamicBindingTrackAsset::Type::Transform, "Keeper"}};
  binder.CreateClip(clip, 0.25, 0.5);
  LogCapture log;
  Play();
  // At 0 s the clip, which starts at 0.25 s, has not rebound anything yet.
  EXPECT_EQ(director->GetGenericBinding(&keeperTrack), nullptr);
  Quarter();
  auto* added = keeper->GetComponent<engine::Animator>();
  ASSERT_NE(added, nullptr);  // the object had none: one was added and bound
  EXPECT_EQ(director->GetGenericBinding(&keeperTrack), added);
  EXPECT_EQ(director->GetGenericBinding(&strikerTrack), strikerAnimator);
  EXPECT_EQ(director->GetGenericBinding(&propTrack), nullptr);  // a missing object unbinds
  EXPECT_NE(log.Text().find("未找到对象：Ghost"), std::string::npos);
  director->Stop();  // the bindings stay
  EXPECT_EQ(director->GetGenericBinding(&keeperTrack), added);
}

}  // namespace
}  // namespace Presentation
