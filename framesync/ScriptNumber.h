#pragma once
// Numbers the frame-sync path asks the scripts for: the text form of the first result of a script
// function, parsed as a decimal number. Fails when the function is missing, fails, returns nothing
// or returns a text that is not a number. Main thread only.
#include <span>
#include <string_view>

#include "framework/util/Result.h"
#include "platform/lua/LuaValue.h"

namespace FrameSync {

[[nodiscard]] Corvane::Result<float> CallForNumber(std::string_view module, std::string_view func,
                                                   std::span<const ::lua::LuaValue> args = {});

}  // namespace FrameSync
