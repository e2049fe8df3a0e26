/*
 * Folds a failed call and an empty result list into one error naming module.func; text that is not
 * a number fails afterwards, with ParseNumber's own result.
 */
#include "framesync/ScriptNumber.h"

#include <string>

#include "framework/util/NumberText.h"
#include "framework/util/Util.h"

namespace FrameSync {

Corvane::Result<float> CallForNumber(std::string_view module, std::string_view func,
                                     std::span<const ::lua::LuaValue> args) {
  const auto result = Corvane::Util::CallMethod(module, func, args);
  if (!result || result->empty())
    return Corvane::Result<float>::Fail(std::string(module) + "." + std::string(func) + " returned no value");
  return Corvane::ParseNumber<float>(result->front().ToText());
}

}  // namespace FrameSync
