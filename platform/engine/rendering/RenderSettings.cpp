/*
 * Keeps the fog switch and colour in an extension of the current engine, so each getter and setter
 * reaches the state of whichever engine is current when it is called.
 */
#include "platform/engine/rendering/RenderSettings.h"

#include "platform/engine/Engine.h"

namespace engine {
namespace {

struct RenderSettingsState final : EngineExtension {
  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
};

RenderSettingsState& State() { return Engine::Current().Extension<RenderSettingsState>(); }

}  // namespace

bool RenderSettings::fog() noexcept { return State().fog; }
void RenderSettings::SetFog(bool on) noexcept { State().fog = on; }
Color RenderSettings::fogColor() noexcept { return State().fogColor; }
void RenderSettings::SetFogColor(Color color) noexcept { State().fogColor = color; }

}  // namespace engine
