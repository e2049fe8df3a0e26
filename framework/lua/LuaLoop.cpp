/*
 * Forwards the engine's frame callbacks to a script looper with the time values read at that
 * moment. Without a looper, before Bind or after Unbind, the callbacks do nothing.
 */
#include "framework/lua/LuaLoop.h"

#include "platform/engine/Time.h"

namespace Corvane {

void LuaLoop::Bind(::lua::LuaState& state) { looper_ = std::make_unique<::lua::LuaLooper>(state); }

void LuaLoop::Update() {
  if (looper_) looper_->Update(engine::Time::DeltaTime(), engine::Time::UnscaledDeltaTime());
}

void LuaLoop::LateUpdate() {
  if (looper_) looper_->LateUpdate();
}

void LuaLoop::FixedUpdate() {
  if (looper_) looper_->FixedUpdate(engine::Time::FixedDeltaTime());
}

}  // namespace Corvane
