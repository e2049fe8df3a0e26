#pragma once
// The outcome of an encode or decode through PackCodec: a value, or the reason there is none. A
// value may be empty (a message with nothing to write, such as C2S_CANCEL_MATCH, encodes to zero
// bytes), so emptiness never stands for failure.
#include <cassert>
#include <optional>
#include <string>
#include <utility>

namespace Corvane {

template <class T>
class CodecResult {
 public:
  // Implicit: a success reads as its value.
  CodecResult(T value) : value_(std::move(value)) {}
  [[nodiscard]] static CodecResult Failure(std::string error) { return CodecResult(FailureTag{}, std::move(error)); }
  // A default value made in place, for a decode to fill without moving it afterwards.
  explicit CodecResult(std::in_place_t) : value_(std::in_place) {}

  [[nodiscard]] bool ok() const noexcept { return value_.has_value(); }
  [[nodiscard]] explicit operator bool() const noexcept { return ok(); }
  // Why it failed; empty on success.
  [[nodiscard]] const std::string& error() const noexcept { return error_; }

  // The value; only on success.
  [[nodiscard]] const T& operator*() const& noexcept { return Checked(); }
  [[nodiscard]] T& operator*() & noexcept { return Checked(); }
  [[nodiscard]] T&& operator*() && noexcept { return std::move(Checked()); }
  [[nodiscard]] const T* operator->() const noexcept { return &Checked(); }
  [[nodiscard]] T* operator->() noexcept { return &Checked(); }

 private:
  struct FailureTag {};
  CodecResult(FailureTag, std::string error) : error_(std::move(error)) {}
  [[nodiscard]] T& Checked() noexcept {
    assert(value_ && "a failed encode or decode has no value");
    return *value_;
  }
  [[nodiscard]] const T& Checked() const noexcept {
    assert(value_ && "a failed encode or decode has no value");
    return *value_;
  }

  std::optional<T> value_;
  std::string error_;
};

}  // namespace Corvane
