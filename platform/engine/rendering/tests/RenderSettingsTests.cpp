/*
 * Shows that fog settings belong to an engine and not to the process, by changing them under one
 * engine and reading them under the next.
 */
#include "platform/engine/rendering/RenderSettings.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"

namespace engine {
namespace {

TEST(RenderSettings, FogIsStateOfTheCurrentEngineAndStartsOff) {
  {
    Engine engine;
    EXPECT_FALSE(RenderSettings::fog());
    RenderSettings::SetFog(true);
    RenderSettings::SetFogColor(Color{0.1f, 0.2f, 0.3f, 1.0f});
    EXPECT_TRUE(RenderSettings::fog());
    EXPECT_EQ(RenderSettings::fogColor(), (Color{0.1f, 0.2f, 0.3f, 1.0f}));
  }
  // The block above has ended the first engine, so these are defaults.
  Engine next;
  EXPECT_FALSE(RenderSettings::fog()) << "a new engine starts without fog";
  EXPECT_EQ(RenderSettings::fogColor(), (Color{0.5f, 0.5f, 0.5f, 1.0f}));
}

}  // namespace
}  // namespace engine
