#pragma once
// The identity-verification reply, read by field name. Every field is text: numbers the API writes
// as JSON numbers are kept in their JSON form.
#include <optional>
#include <string>
#include <string_view>

namespace Corvane {

struct RealNameData {
  std::string result;  // an integer in text
};

struct RealNameRoot {
  std::string code;
  std::string message;
  RealNameData data;
  std::string seqNo;  // the root's, else the one some replies put inside "data"

  // Nullopt when the body is not a JSON object whose "data" is an object holding "result".
  [[nodiscard]] static std::optional<RealNameRoot> Parse(std::string_view body);
};

}  // namespace Corvane
