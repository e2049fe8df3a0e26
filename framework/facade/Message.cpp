/*
 * Turns a message into readable text; BodyText tries a fixed list of types in turn and ToString
 * puts the result between name and type.
 */
#include "framework/facade/Message.h"

#include <cstdint>

#include <fmt/format.h>

#include "framework/util/TypeName.h"

namespace Corvane {
namespace {

template <typename T>
bool AppendIf(const std::any& body, std::string& out) {
  // Matches the exact stored type, with no conversion: an unsigned body fits none of the types
  // tried and is shown by its type name.
  const T* value = std::any_cast<T>(&body);
  if (value == nullptr) return false;
  // Tested before the arithmetic case because bool is arithmetic too and would print as "true".
  if constexpr (std::is_same_v<T, bool>) {
    out += *value ? "True" : "False";
  } else if constexpr (std::is_arithmetic_v<T>) {
    out += fmt::format("{}", *value);
  } else {
    out += *value;
  }
  return true;
}

}  // namespace

std::string Message::BodyText(const std::any& body) {
  if (!body.has_value()) return "null";
  std::string text;
  if (AppendIf<std::string>(body, text) || AppendIf<const char*>(body, text) || AppendIf<bool>(body, text) ||
      AppendIf<int>(body, text) || AppendIf<std::int64_t>(body, text) || AppendIf<double>(body, text) ||
      AppendIf<float>(body, text))
    return text;
  return QualifiedTypeName(body.type());
}

std::string Message::ToString() const {
  return "Notification Name: " + m_Name + "\nBody:" + BodyText(m_Body) + "\nType:" + m_Type.value_or("null");
}

}  // namespace Corvane
