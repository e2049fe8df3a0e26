/*
 * Steps a one-second clip through play, pause, end, loop and stop, a quarter second at a time, and
 * checks the clock and the texture at each stage.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/rendering/VideoPlayer.h"

namespace engine {
namespace {

TEST(VideoPlayer, PlaysIntoATextureUntilTheEndOrAroundTheLoop) {
  Engine engine;
  auto* player = GameObject::Create("Video")->AddComponent<VideoPlayer>();
  player->Play();  // no clip: nothing plays
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_EQ(player->Texture(), nullptr);

  player->SetClip(std::make_shared<VideoClip>("Intro", 640, 360, 1.0));
  player->Play();
  ASSERT_NE(player->Texture(), nullptr);
  EXPECT_EQ(player->Texture()->Width(), 640);
  EXPECT_EQ(player->Texture()->Height(), 360);
  for (int i = 0; i < 3; ++i) engine.Step(0.25f);
  EXPECT_NEAR(player->Time(), 0.75, 1e-6);
  player->Pause();
  engine.Step(0.25f);
  EXPECT_NEAR(player->Time(), 0.75, 1e-6);
  player->Play();
  // The pause held the clock at 0.75, so two more steps would reach 1.25; without looping it is
  // cut to the clip's length, 1.0.
  engine.Step(0.25f);
  engine.Step(0.25f);
  EXPECT_FALSE(player->IsPlaying());  // held at the end, last frame still shown
  EXPECT_NEAR(player->Time(), 1.0, 1e-6);
  EXPECT_NE(player->Texture(), nullptr);

  player->isLooping = true;
  player->Play();  // from the start again
  // Five steps add up to 1.25 s, which wraps round the 1 s clip to 0.25.
  for (int i = 0; i < 5; ++i) engine.Step(0.25f);
  EXPECT_TRUE(player->IsPlaying());
  EXPECT_NEAR(player->Time(), 0.25, 1e-5);

  player->Stop();
  EXPECT_EQ(player->Texture(), nullptr);
  EXPECT_EQ(player->Time(), 0.0);
}

}  // namespace
}  // namespace engine
