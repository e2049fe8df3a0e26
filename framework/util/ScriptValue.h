#pragma once
// A loosely typed value as scripts hand it to native helpers: a boolean, a number or a text.
#include <string>
#include <variant>

namespace Corvane {

using ScriptValue = std::variant<bool, double, std::string>;

}  // namespace Corvane
