/*
 * Keeps the cursor's lock mode and visibility as an extension of the current engine, so engines do
 * not share them.
 */
#include "platform/engine/Cursor.h"

#include "platform/engine/Engine.h"

namespace engine {
namespace {

struct CursorState final : EngineExtension {
  CursorLockMode lockState = CursorLockMode::None;
  bool visible = true;
};

// Engine::Current() asserts that an engine is running.
CursorState& State() noexcept { return Engine::Current().Extension<CursorState>(); }

}  // namespace

CursorLockMode Cursor::LockState() noexcept { return State().lockState; }
void Cursor::SetLockState(CursorLockMode mode) noexcept { State().lockState = mode; }
bool Cursor::Visible() noexcept { return State().visible; }
void Cursor::SetVisible(bool visible) noexcept { State().visible = visible; }

}  // namespace engine
