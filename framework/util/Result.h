#pragma once
// A value or the text of why there is none. Outside failures (bad script values, unreadable files,
// malformed text) come back as a Result so that the script binding can raise the message as a script
// error and native callers can log it.
#include <cassert>
#include <optional>
#include <string>
#include <utility>

namespace Corvane {

template <typename T>
class Result {
 public:
  Result(T value) : m_Value(std::move(value)) {}  // NOLINT: implicit on purpose, `return value;`

  [[nodiscard]] static Result Fail(std::string error) {
    Result result;
    result.m_Error = std::move(error);
    return result;
  }

  [[nodiscard]] bool Ok() const noexcept { return m_Value.has_value(); }
  explicit operator bool() const noexcept { return Ok(); }

  [[nodiscard]] const T& Value() const& {
    assert(Ok());
    return *m_Value;
  }
  [[nodiscard]] T&& Value() && {
    assert(Ok());
    return std::move(*m_Value);
  }
  [[nodiscard]] T ValueOr(T fallback) const { return m_Value ? *m_Value : std::move(fallback); }

  // Empty when Ok().
  [[nodiscard]] const std::string& Error() const noexcept { return m_Error; }

 private:
  Result() = default;
  std::optional<T> m_Value;
  std::string m_Error;
};

}  // namespace Corvane
