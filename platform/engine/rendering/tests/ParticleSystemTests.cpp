/*
 * Follows particle systems through playing, pausing, stopping and dying out by stepping the engine
 * in quarters of a second. With the fixture's settings, emission lasts four steps and a particle
 * two.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/rendering/Light.h"
#include "platform/engine/rendering/ParticleSystem.h"

namespace engine {
namespace {

class ParticleSystemTest : public ::testing::Test {
 protected:
  // A system that emits for 1 s, its particles living 0.5 s.
  ParticleSystem* Make(const char* name, Transform* parent = nullptr, bool loop = false) {
    GameObject* go = GameObject::Create(name, parent);
    // Kept inactive while the settings are made, because enabling the system starts it; it then
    // starts with these values in place.
    go->SetActive(false);
    auto* s = go->AddComponent<ParticleSystem>();
    s->Main().duration = 1.0f;
    s->Main().startLifetime = 0.5f;
    s->Main().loop = loop;
    go->SetActive(true);
    return s;
  }
  void Steps(int n) {
    // 0.25 has an exact binary form, so the tests can compare playback times with plain equality.
    for (int i = 0; i < n; ++i) engine.Step(0.25f);
  }
  Engine engine;
};

TEST_F(ParticleSystemTest, ASystemThatDoesNotLoopStopsOnceItsLastParticlesDie) {
  ParticleSystem* s = Make("smoke");
  EXPECT_TRUE(s->IsPlaying());  // plays when enabled
  Steps(4);                     // 1 s: emission ends
  EXPECT_TRUE(s->IsPlaying());
  EXPECT_FALSE(s->IsEmitting());
  EXPECT_TRUE(s->IsAlive());
  // At 1.25 s, particles emitted just before 1 s still have up to 0.25 s to live.
  Steps(1);
  EXPECT_FALSE(s->IsStopped());
  Steps(1);  // 0.5 s after the last particle
  EXPECT_TRUE(s->IsStopped());
  EXPECT_FALSE(s->IsAlive());
  s->Play();
  EXPECT_EQ(s->GetTime(), 0.0f);
  EXPECT_TRUE(s->IsEmitting());
}

TEST_F(ParticleSystemTest, StopPauseClearAndTheEmissionSwitch) {
  ParticleSystem* s = Make("fire", nullptr, true);
  Steps(1);
  s->Stop(false);  // stop emitting: the particles alive still live
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_FALSE(s->IsStopped());
  Steps(2);
  EXPECT_TRUE(s->IsStopped());

  s->Play();
  Steps(1);
  s->Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_TRUE(s->IsStopped());

  s->Play();
  Steps(1);
  s->Pause();
  Steps(4);
  EXPECT_TRUE(s->IsPaused());
  // The one step before the pause counts; the four steps during it add nothing.
  EXPECT_EQ(s->GetTime(), 0.25f);
  s->Play();  // resumes
  Steps(1);
  EXPECT_EQ(s->GetTime(), 0.5f);
  s->Clear();
  EXPECT_TRUE(s->IsPlaying());

  ParticleSystem::EmissionModule emission = s->Emission();
  ParticleSystem::EmissionModule copy = emission;
  copy.SetEnabled(false);  // one switch, whichever copy throws it
  EXPECT_FALSE(s->Emission().Enabled());
  Steps(3);  // a looping system goes on playing without particles
  EXPECT_TRUE(s->IsPlaying());
  EXPECT_FALSE(s->IsStopped());
  // With emission off and the earlier particles cleared, no particle is left to wait for, so this
  // stop is complete at once.
  s->Stop();
  EXPECT_TRUE(s->IsStopped());  // nothing was alive

  s->GetGameObject()->SetActive(false);
  s->GetGameObject()->SetActive(true);
  EXPECT_TRUE(s->IsPlaying());  // playOnAwake again
  s->Main().playOnAwake = false;
  s->GetGameObject()->SetActive(false);
  EXPECT_TRUE(s->IsStopped());  // disabling stops and clears
  Object::Destroy(s->GetGameObject());
  engine.Step(0.25f);
  // The module handle outlives its destroyed system: it reads as disabled, and writing to it has
  // no effect.
  EXPECT_FALSE(emission.Enabled());
  emission.SetEnabled(true);  // ignored
}

TEST_F(ParticleSystemTest, WithChildrenReachesTheSystemsBelow) {
  ParticleSystem* parent = Make("effect", nullptr, true);
  ParticleSystem* child = Make("spark", parent->GetTransform(), true);
  // Stop and Play include the children by default; passing false limits the call to the system
  // itself.
  parent->Stop();
  EXPECT_FALSE(child->IsPlaying());
  parent->Play(false);
  EXPECT_TRUE(parent->IsPlaying());
  EXPECT_FALSE(child->IsPlaying());
  parent->Play();
  EXPECT_TRUE(child->IsPlaying());
}

}  // namespace
}  // namespace engine
