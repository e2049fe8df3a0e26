/*
 * Covers audio clips, sources and the master listener settings, with time driven by engine steps
 * of a quarter second. Clips go through a bundle and back, or are built directly and given to a
 * source on an object. The listener settings are shared by all sources and start again with each
 * new engine, so that test runs two engines one after the other.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/engine/AssetBundle.h"
#include "platform/engine/AssetBundleWriter.h"
#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioListener.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/AudioTypes.h"
#include "platform/engine/ComponentTypes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace engine {
namespace {

TEST(AudioClip, BundleRoundTripAndBadFormatsOpenNothing) {
  Engine engine;
  const auto dir = std::filesystem::temp_directory_path() / ("audio-" + std::to_string(::getpid()));
  const auto good = dir / "good.assetbundle";
  ASSERT_TRUE(AssetBundleWriter().AddAudioClip(AudioClip("kick", 22050, 2, 11025)).WriteFile(good));
  auto bundle = AssetBundle::LoadFromFile(good);
  ASSERT_NE(bundle, nullptr);
  auto clip = bundle->LoadAsset<AudioClip>("kick");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->Frequency(), 22050);
  EXPECT_EQ(clip->Channels(), 2);
  // 11025 samples at 22050 per second last 0.5 s. The count is per channel, so the two channels do
  // not halve it.
  EXPECT_FLOAT_EQ(clip->Length(), 0.5f);
  EXPECT_TRUE(clip->IsDataLoaded());

  // One bad field is enough to refuse the bundle: zero or negative values, missing fields, and
  // numbers that do not fit. For example, 4294967296 is 2 to the power 32 and would wrap to 0 in a
  // 32-bit int.
  for (const char* data :
       {R"({"frequency":0,"channels":1,"samples":1})", R"({"frequency":8000,"channels":0,"samples":1})",
        R"({"frequency":8000,"channels":1,"samples":-1})", R"({"frequency":8000})", "not json",
        // Numbers that are no int: their conversion was undefined or wrapped.
        R"({"frequency":1e300,"channels":1,"samples":1})",
        R"({"frequency":8000,"channels":1e300,"samples":1})",
        R"({"frequency":8000,"channels":1,"samples":4294967296})",
        R"({"frequency":8000.5,"channels":1,"samples":1})"}) {
    const auto bad = dir / "bad.assetbundle";
    ASSERT_TRUE(AssetBundleWriter().AddRaw("x", std::string(AudioClip::kBundleType), data).WriteFile(bad));
    std::string error;
    EXPECT_EQ(AssetBundle::LoadFromFile(bad, &error), nullptr) << data;
    EXPECT_FALSE(error.empty()) << data;
  }
  std::filesystem::remove_all(dir);
}

TEST(AudioSource, PlaysWhereAndHowLoudStopsAtTheEndOrLoops) {
  Engine engine;
  const auto Steps = [&](int n) {
    for (int i = 0; i < n; ++i) engine.Step(0.25f);
  };
  auto clip = std::make_shared<AudioClip>("whistle", 1000, 1, 1000);  // 1 s
  auto* go = GameObject::Create("speaker");
  go->GetTransform()->SetPosition({1, 2, 3});
  auto* source = go->AddComponent<AudioSource>();
  source->Play();
  EXPECT_FALSE(source->IsPlaying());  // no clip
  source->SetClip(clip);
  source->SetVolume(1.5f);
  // Volume is clamped to at most 1.
  EXPECT_FLOAT_EQ(source->GetVolume(), 1.0f);
  // Play has to bring the sample data back by itself, as the check after it shows.
  clip->UnloadAudioData();
  source->Play();
  EXPECT_TRUE(clip->IsDataLoaded());
  EXPECT_EQ(source->GetPosition().y, 2.0f);
  Steps(2);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_FLOAT_EQ(source->GetTime(), 0.5f);
  // Four steps in all reach 1.0 s, the end of the clip, and the source stops by itself.
  Steps(2);
  EXPECT_FALSE(source->IsPlaying());

  source->SetLoop(true);
  source->Play();
  // Playing again starts from 0, and 1.25 s wraps once round the 1 s clip to 0.25.
  Steps(5);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->GetTime(), 0.25f, 1e-5f);
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
}

// The master settings: the volume is clamped, and a pause holds every source where it is.
TEST(AudioListener, ItsPauseHoldsEverySourceAndEachEngineStartsAfresh) {
  {
    Engine engine;
    auto* source = GameObject::Create("speaker")->AddComponent<AudioSource>();
    source->SetClip(std::make_shared<AudioClip>("crowd", 1000, 1, 4000));  // 4 s
    source->Play();
    engine.Step(0.25f);
    AudioListener::SetPaused(true);
    engine.Step(0.25f);
    engine.Step(0.25f);
    // A source held by the listener still reports that it is playing; just its clock stands still,
    // so the 0.5 s spent paused are not made up later.
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->GetTime(), 0.25f);
    AudioListener::SetPaused(false);
    engine.Step(0.25f);
    EXPECT_FLOAT_EQ(source->GetTime(), 0.5f);
    // Values outside 0 to 1 go to the nearer end. NaN compares false with everything and can slip
    // through a simple clamp, so it has its own row, which has to read 1.
    for (const auto& [set, want] : {std::pair{0.25f, 0.25f}, {-1.0f, 0.0f}, {2.0f, 1.0f}, {std::nanf(""), 1.0f}}) {
      AudioListener::SetVolume(set);
      EXPECT_FLOAT_EQ(AudioListener::Volume(), want) << set;
    }
    // Leaves both settings away from their defaults, so the checks on the second engine would
    // notice anything carried over.
    AudioListener::SetVolume(0.5f);
    AudioListener::SetPaused(true);
  }
  Engine engine;
  EXPECT_FLOAT_EQ(AudioListener::Volume(), 1.0f);
  EXPECT_FALSE(AudioListener::Paused());
}

TEST(AudioTypes, TheComponentsAreAddedByName) {
  Engine engine;
  RegisterAudioTypes();
  auto* go = GameObject::Create("ear");
  for (const char* name : {"AudioSource", "AudioListener"}) {
    const ComponentTypes::Entry* entry = ComponentTypes::Find(name);
    ASSERT_NE(entry, nullptr) << name;
    // The entry's add function is all that code knowing just the type's name has to go on; what it
    // returns must be the component the object then finds under that name.
    Component* added = entry->add(*go);
    EXPECT_EQ(go->GetComponent(name), added) << name;
  }
  EXPECT_NE(go->GetComponent<AudioSource>(), nullptr);
  EXPECT_NE(go->GetComponent<AudioListener>(), nullptr);
}

}  // namespace
}  // namespace engine
