/*
 * Checks the cut-scene tracks by playing a real director over a timeline and reading back the
 * objects the tracks act on. A test creates a track on the shared timeline asset, places clips,
 * binds a target where the track needs one, then calls Play and steps time with Quarter.
 * Expectations sit right on clip edges: a clip's start time counts as inside and its end time as
 * outside. The fixture is built anew for every test, so timelines and directors are not carried
 * over.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/sound/AudioController.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/physics/LayerMask.h"
#include "platform/engine/rendering/Renderer.h"
#include "platform/engine/rendering/RenderingTypes.h"
#include "platform/engine/tests/TestSupport.h"
#include "platform/timeline/TimelineDirector.h"
#include "presentation/effects/EffectBase.h"
#include "presentation/tests/TestScene.h"
#include "presentation/timeline/ActiveGameObjectTrack.h"
#include "presentation/timeline/AnimatorTrack.h"
#include "presentation/timeline/AudioProTrack.h"
#include "presentation/timeline/CameraTrack.h"
#include "presentation/timeline/EditorDissolveTrack.h"
#include "presentation/timeline/EffectOPTrack.h"
#include "presentation/timeline/InstanceObjectTrack.h"
#include "presentation/timeline/TimeScaleTrack.h"

namespace Presentation {
namespace {

using engine::GameObject;
using engine::Vector3;
using engine::testing_support::LogCapture;
using engine::testing_support::Near;

// A director playing one timeline of 2 s; clips are placed by the tests. Frames of 0.25 s.
struct CutSceneTrackTest : testing_support::MatchSceneFixture {
  // The base fixture, and with it the engine, is already constructed when the rendering types are
  // registered.
  CutSceneTrackTest() { engine::RegisterRenderingTypes(); }
  template <class TrackT>
  TrackT& NewTrack(const char* name) {
    return timelineAsset->CreateTrack<TrackT>(name);
  }
  // Call this after the tracks, clips and bindings are in place. Clips starting at 0 take effect
  // within this call, before any frame step, as several tests rely on.
  void Play() {
    timelineAsset->SetFixedDuration(2.0);
    director->SetPlayableAsset(timelineAsset);
    director->Play();
  }
  // 0.25 is exact in binary floating point, so repeated steps land precisely on clip edges such as
  // 0.5 and 1.0, with no rounding drift.
  void Quarter(int count = 1) { Frames(count, 0.25f); }

  std::shared_ptr<timeline::TimelineAsset> timelineAsset = std::make_shared<timeline::TimelineAsset>("Cut");
  timeline::TimelineDirector* director =
      GameObject::Create("Director")->AddComponent<timeline::TimelineDirector>();
};

TEST_F(CutSceneTrackTest, ActiveGameObjectTrackShowsNamedObjectsOnlyInsideItsClip) {
  GameObject* root = GameObject::Create("Stage");
  GameObject* flag =
      GameObject::Create("Flag", GameObject::Create("Deep", root->GetTransform())->GetTransform());
  // Flag starts inactive and sits two levels below the bound root, so the search has to descend
  // and include inactive objects to find it.
  flag->SetActive(false);
  auto& track = NewTrack<ActiveGameObjectTrack>("Show");
  auto clip = std::make_shared<ActiveGameObjectTrackAsset>();
  // Ghost exists nowhere; it is listed to show that a miss is logged and does not keep Flag from
  // being shown.
  clip->activeGameObjectConfList = {{"Flag", true}, {"Ghost", true}};
  track.CreateClip(clip, 0.5, 0.5);
  director->SetGenericBinding(&track, root->GetTransform());
  // Capture must begin before Play, because the missing name is reported during playback, on the
  // behaviour's first frame step.
  LogCapture log;
  Play();
  Quarter();
  EXPECT_FALSE(flag->ActiveSelf());
  Quarter();  // 0.5: inside
  EXPECT_TRUE(flag->ActiveSelf());
  EXPECT_NE(log.Text().find("未找到对象：Ghost"), std::string::npos);
  Quarter(2);  // 1.0: left
  EXPECT_FALSE(flag->ActiveSelf());
  director->SetTime(0.75);  // scrubbing back in shows it, scrubbing out hides it again
  director->Evaluate();
  EXPECT_TRUE(flag->ActiveSelf());
  // Stopping at 0.75, still inside the clip, shows that graph stop hides the object without the
  // clip having ended.
  director->Stop();
  EXPECT_FALSE(flag->ActiveSelf());
}

TEST_F(CutSceneTrackTest, AnimatorTrackHoldsTheClipsBoolWhileItPlays) {
  auto* animator = GameObject::Create("Hero")->AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController(testing_support::ControllerWithClips({"Idle", "Celebrate"}));
  auto& track = NewTrack<AnimatorTrack>("Anim");
  auto clip = std::make_shared<AnimatorTrackAsset>();
  // This is a different object from the controller's own Celebrate clip; the shared name alone
  // links it to the bool.
  clip->animationClip = std::make_shared<engine::AnimationClip>("Celebrate", 1.0f);
  track.CreateClip(clip, 0.25, 0.5);
  director->SetGenericBinding(&track, animator);
  Play();
  // Time is 0 and the clip starts at 0.25, so the bool is still false; one step enters the clip.
  EXPECT_FALSE(animator->GetBool("Celebrate"));
  Quarter();
  EXPECT_TRUE(animator->GetBool("Celebrate"));
  // Two steps reach 0.75, which is the clip's end (0.25 + 0.5), so the bool has been released.
  Quarter(2);
  EXPECT_FALSE(animator->GetBool("Celebrate"));
}

TEST_F(CutSceneTrackTest, AudioProTrackPlaysTheItemNamedByItsClip) {
  auto* audio = GameObject::Create("Audio")->AddComponent<Corvane::AudioController>();
  // The sound lasts 3 s against a timeline clip of 0.5 s, so when the source falls silent at 0.5
  // it is the track that stopped it, not the end of the sound.
  audio->AddItem("Cut", "Cheer", std::make_shared<engine::AudioClip>("Cheer", 44100, 1, 44100 * 3));
  auto& track = NewTrack<AudioProTrack>("Sound");
  auto clip = std::make_shared<AudioProTrackAsset>();
  clip->clip = std::make_shared<engine::AudioClip>("Cheer", 44100, 1, 44100 * 3);
  track.CreateClip(clip, 0, 0.5);
  Play();
  const auto sources = audio->GetGameObject()->GetComponentsInChildren<engine::AudioSource>();
  // An assertion rather than an expectation, since the lines below index the first source.
  ASSERT_EQ(sources.size(), 1u);
  EXPECT_TRUE(sources[0]->IsPlaying());
  Quarter(2);
  EXPECT_FALSE(sources[0]->IsPlaying());
}

TEST_F(CutSceneTrackTest, CameraTrackSetsTheLookWhilePlayingAndRestoresIt) {
  engine::LayerMask::SetLayerName(9, "Hero");
  auto* camera = GameObject::Create("Cam")->AddComponent<engine::Camera>();
  camera->SetClearFlags(engine::CameraClearFlags::Skybox);
  // -1 sets all 32 bits, a mask that differs from the clip's and so makes the later restore
  // visible.
  camera->SetCullingMask(-1);
  auto& track = NewTrack<CameraTrack>("Look");
  auto clip = std::make_shared<CameraTrackAsset>();
  clip->clearFlags = engine::CameraClearFlags::SolidColor;
  clip->background = {0.5f, 0, 0, 1};
  // Hero is bit 9 and UI is bit 5, giving 512 + 32 = 544; the unknown name must add no bit.
  clip->cullingMaskLayerName = {"Hero", "UI", "NoSuchLayer"};
  track.CreateClip(clip, 0, 0.5);
  director->SetGenericBinding(&track, camera);
  Play();
  EXPECT_EQ(camera->ClearFlags(), engine::CameraClearFlags::SolidColor);
  EXPECT_EQ(camera->CullingMask(), (1 << 9) | (1 << 5));
  EXPECT_FLOAT_EQ(camera->BackgroundColor().r, 0.5f);
  Quarter(2);
  EXPECT_EQ(camera->ClearFlags(), engine::CameraClearFlags::Skybox);
  EXPECT_EQ(camera->CullingMask(), -1);
  director->Stop();  // a second play captures and applies again
  director->Play();
  EXPECT_EQ(camera->CullingMask(), (1 << 9) | (1 << 5));
  engine::LayerMask::SetLayerName(9, "");
}

TEST_F(CutSceneTrackTest, TimeScaleTrackMixesOverlappingClipsByWeight) {
  auto& track = NewTrack<TimeScaleTrack>("Slow");
  auto half = std::make_shared<TimeScaleTrackAsset>();
  half->timeScale = 0.5f;
  auto twice = std::make_shared<TimeScaleTrackAsset>();
  twice->timeScale = 2;
  track.CreateClip(half, 0, 1.0);
  track.CreateClip(twice, 0.5, 1.0);  // overlap 0.5..1.0
  // The track changes the very scale that game time runs at. Unscaled time keeps each step at 0.25
  // s; at scale 0.5 a scaled step would advance only 0.125 s and miss the expected times.
  director->SetUpdateMode(timeline::DirectorUpdateMode::UnscaledGameTime);
  Play();
  Quarter();  // 0.25: the first clip alone
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f);
  // 0.75 is midway through the overlap, so the result is 0.5 * 0.5 + 0.5 * 2 = 1.25.
  Quarter(2);  // 0.75: both at 0.5
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.25f);
  director->Stop();
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(CutSceneTrackTest, EditorDissolveTrackSwapsTheSharedMaterialAndPutsItBack) {
  auto* renderer = GameObject::Create("Body")->AddComponent<engine::MeshRenderer>();
  auto material = std::make_shared<engine::Material>("Skin", engine::Shader::Find("Standard"));
  auto original = std::make_shared<engine::Texture2D>("Skin", 2, 2);
  material->SetTexture(EditorDissolveTracBehaviour::kTexture, original);
  material->SetFloat(EditorDissolveTracBehaviour::kRimPower, 0.7f);
  // The test keeps its own pointer to this shared material, so changes the track makes to it can
  // be read directly below.
  renderer->SetSharedMaterial(material);
  auto& track = NewTrack<EditorDissolveTrack>("Dissolve");
  auto clip = std::make_shared<EditorDissolveTrackAsset>();
  clip->textrue = std::make_shared<engine::Texture2D>("Glow", 2, 2);
  // The 0.7 set on the material above must therefore survive while the texture is swapped.
  clip->rimPower = -1;  // leave the rim power
  track.CreateClip(clip, 0, 0.5);
  director->SetGenericBinding(&track, renderer);
  Play();
  Quarter();
  EXPECT_EQ(material->GetTexture(EditorDissolveTracBehaviour::kTexture), clip->textrue);
  EXPECT_FLOAT_EQ(material->GetFloat(EditorDissolveTracBehaviour::kRimPower), 0.7f);
  // Time reaches 0.5, the clip's end, so the original texture must be back without the director
  // being stopped.
  Quarter();
  EXPECT_EQ(material->GetTexture(EditorDissolveTracBehaviour::kTexture), original);
}

TEST_F(CutSceneTrackTest, InstanceObjectTrackSpawnsPerPlayAndCleansUp) {
  GameObject* hero = GameObject::Create("Hero");
  GameObject* hand = GameObject::Create("Hand", hero->GetTransform());
  hand->GetTransform()->SetLocalPosition({1, 0, 0});
  auto& track = NewTrack<InstanceObjectTrack>("Spawn");
  auto clip = std::make_shared<InstanceObjectTrackAsset>();
  clip->parentObjectName = "Hand";
  clip->instanceObjectName = "Trophy";
  // The first triple is the position: Hand is at (1, 0, 0) and the offset adds 0.5 in y, so the
  // object is expected at (1, 0.5, 0). The rotation does not move its own origin.
  clip->offects = {{0, 0.5f, 0}, {0, 90, 0}};
  track.CreateClip(clip, 0, 0.5);
  director->SetGenericBinding(&track, hero->GetTransform());
  Play();
  GameObject* trophy = GameObject::Find("Trophy");
  ASSERT_NE(trophy, nullptr);
  EXPECT_EQ(trophy->GetTransform()->Parent(), hand->GetTransform());
  EXPECT_TRUE(Near(trophy->GetTransform()->Position(), {1, 0.5f, 0}));
  // A Ref tests false once its object is destroyed, whereas the raw trophy pointer would dangle
  // and must not be used after the clip ends.
  const engine::Ref<GameObject> first = trophy;
  Quarter(2);  // left: gone at once
  EXPECT_FALSE(first);
  director->Stop();
  // 0.25 lies inside the clip, so playing from there enters it straight away.
  director->SetTime(0.25);  // entering again makes a fresh one
  director->Play();
  GameObject* again = GameObject::Find("Trophy");
  ASSERT_NE(again, nullptr);
  director->Stop();
  EXPECT_EQ(GameObject::Find("Trophy"), nullptr);

  clip->isPersistence = true;  // a new graph takes the new value
  director->SetPlayableAsset(timelineAsset);
  director->SetGenericBinding(&track, hero->GetTransform());
  director->Play();
  // Same Play and Stop as before, but the persistent object has to outlive the graph.
  director->Stop();
  EXPECT_NE(GameObject::Find("Trophy"), nullptr);
}

// A role controller holding two effects.
class TestRoleController : public engine::Behaviour, public RoleEffectHolder {
 public:
  [[nodiscard]] EffectBase* CurEffect() const override { return effect.Get(); }
  [[nodiscard]] EffectBase* CurFireEffect() const override { return fire.Get(); }
  [[nodiscard]] bool IsLeadController() const override { return lead; }
  // The test below sets only effect, so the track also meets a role whose fire effect is absent.
  engine::Ref<EffectBase> effect, fire;
  bool lead = false;
};

TEST_F(CutSceneTrackTest, EffectOPTrackSwitchesTheRolesEffectsOffAtTheEnd) {
  GameObject* hero = GameObject::Create("Hero");
  // The remote controller is added first on purpose of order: taking simply the first holder on
  // the object would pick it, so only a check of IsLeadController gives the expected result.
  auto* remote = hero->AddComponent<TestRoleController>();
  auto* lead = hero->AddComponent<TestRoleController>();
  lead->lead = true;
  lead->effect = GameObject::Create("Cover")->AddComponent<EffectBase>();
  lead->effect->ChangeEmissionEnable(true);
  remote->effect = GameObject::Create("Other")->AddComponent<EffectBase>();
  remote->effect->ChangeEmissionEnable(true);
  auto& track = NewTrack<EffectOPTrack>("Effects");
  track.CreateClip(std::make_shared<EffectOPTrackAsset>(), 0, 0.5);
  director->SetGenericBinding(&track, hero);
  Play();
  Quarter();
  EXPECT_TRUE(lead->effect->GetIsEnable());
  // The second step reaches the clip's end at 0.5; until then the emission stays on.
  Quarter();
  EXPECT_FALSE(lead->effect->GetIsEnable());  // the local player's controller is taken first
  EXPECT_TRUE(remote->effect->GetIsEnable());
}

}  // namespace
}  // namespace Presentation
