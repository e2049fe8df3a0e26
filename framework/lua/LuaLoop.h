#pragma once
// The script pump: every frame hands the frame's scaled and unscaled delta time to "UpdateBeat",
// after every frame runs "LateUpdateBeat", and every physics step hands the fixed step to
// "FixedUpdateBeat". A script error there is logged as an error of that frame.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/lua/LuaLooper.h"

namespace Corvane {

class LuaLoop : public engine::Behaviour {
 public:
  // `state` must be started and outlive the pump (the manager destroys the pump before the state).
  void Bind(::lua::LuaState& state);
  // Stops calling into the state at once (the component itself goes at the end of the frame).
  void Unbind() noexcept { looper_.reset(); }

 protected:
  void Update() override;
  void LateUpdate() override;
  void FixedUpdate() override;

 private:
  std::unique_ptr<::lua::LuaLooper> looper_;
};

}  // namespace Corvane
