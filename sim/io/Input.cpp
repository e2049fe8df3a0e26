#include "sim/io/Input.h"

#include <bit>
#include <cstddef>

#include <spdlog/spdlog.h>

#include "platform/fixed/WideMath.h"
#include "platform/simfw/frame/Frame.h"
#include "platform/simfw/session/PlayerRecordFormat.h"

namespace Sim {

Input* GetPlayerInput(simfw::Frame& frame, int slot) noexcept {
  if (!IsValidSlot(slot)) {
    spdlog::error("input slot {} out of range (player)", slot);
    return nullptr;
  }
  return frame.GetPlayerInput<Input>(slot);
}

namespace {

// Sticks and aims are within a few units: with every raw below 2^31 the squares sum in 63 bits, and
// the scaling needs one root and a narrow division per component.
constexpr std::uint64_t kNarrowRaw = std::uint64_t{1} << 31;
// The length exceeds 1 once the sum of squares reaches (1 + 1 raw)^2.
constexpr std::uint64_t kBeyondUnitSquares = std::uint64_t{SimFixed::kOneRaw + 1} * (SimFixed::kOneRaw + 1);

// |raw| and its sign as all ones or zero, without a branch: a stick's signs are a coin toss.
struct SignedMagnitude {
  std::uint64_t magnitude;
  std::uint64_t sign;
};
[[nodiscard]] constexpr SignedMagnitude Split(std::int64_t raw) noexcept {
  const auto sign = static_cast<std::uint64_t>(raw >> 63);
  return {(static_cast<std::uint64_t>(raw) ^ sign) - sign, sign};
}

// LimitToUnitLength's rare cases, out of line. A vector with a raw of 2^31 or more: the general
// test and scaling.
[[gnu::noinline]] void LimitWideToUnitLength(SimVector2& v) noexcept {
  if (v.MagnitudeExceeds(SimFixed::kOne)) v = v.Normalized();
}

// For a narrow vector whose length exceeds 1: Normalized()'s steps for such a vector. Below 2^63
// the length is taken with 32 extra fraction bits, and each component divided by it rounds half away
// from zero.
[[gnu::noinline]] void ScaleToUnitLength(SimVector2& v, SignedMagnitude x, SignedMagnitude y,
                                         std::uint64_t squares) noexcept {
  const std::uint64_t length = simfw::detail::Isqrt(static_cast<simfw::detail::Uint128>(squares) << 64);
  const auto unit = [length](SignedMagnitude c) {
    const auto scaled = (static_cast<simfw::detail::Uint128>(c.magnitude) << 48) + length / 2;
    const std::uint64_t quotient = simfw::detail::DivideNarrow(scaled, length);
    return SimFixed{static_cast<std::int64_t>((quotient ^ c.sign) - c.sign)};
  };
  v.x = unit(x);
  v.y = unit(y);
}

// Scales a vector longer than 1 to length 1, keeping its direction; writes nothing to the others.
// Most sticks are short and narrow: that test stays inline.
inline void LimitToUnitLength(SimVector2& v) noexcept {
  const SignedMagnitude x = Split(v.x.raw);
  const SignedMagnitude y = Split(v.y.raw);
  if ((x.magnitude | y.magnitude) >= kNarrowRaw) {
    LimitWideToUnitLength(v);
    return;
  }
  const std::uint64_t squares = x.magnitude * x.magnitude + y.magnitude * y.magnitude;
  if (squares >= kBeyondUnitSquares) ScaleToUnitLength(v, x, y, squares);
}

}  // namespace

void LimitInput(Input& input) noexcept {
  // Every peer applies every peer's input: these limits keep one bad record from giving arbitrary
  // speeds or overflowing a rule, and come out the same on every peer.
  // Only what changes is written: a record read back whole soon after waits on every narrow store.
  if (input.pad != 0) input.pad = 0;
  LimitToUnitLength(input.MoveDir);
  LimitToUnitLength(input.ShootDir);
  if (input.shootScale.raw < 0 || input.shootScale.raw > SimFixed::kOneRaw) {
    input.shootScale = SimFixed::Clamp01(input.shootScale);
  }
}

bool StoreLimitedInput(simfw::Frame& frame, int slot, const Input& input) noexcept {
  Input* stored = GetPlayerInput(frame, slot);
  if (stored == nullptr) return false;
  simfw::SimButton button = stored->GiveMeBall;
  button.Update(frame.Tick(), input.GiveMeBall.IsHeld());
  *stored = input;
  stored->GiveMeBall = button;
  return true;
}

// The bytes of the record's button.
constexpr std::size_t kButtonStart = offsetof(Input, GiveMeBall);
constexpr std::size_t kButtonEnd = kButtonStart + sizeof(simfw::SimButton);

namespace {

// Calls visit(record) for the stored record of each slot in `slots` (bits past slot 19 ignored).
// Empty slots come in runs (a match's unused slots are all those past its players): each run is one
// walk over consecutive records of the one table, which the first record's address serves.
template <class Visit>
void ForEachStoredRecord(simfw::Frame& frame, std::uint32_t slots, Visit visit) noexcept {
  slots &= (std::uint32_t{1} << simfw::kMaxPlayers) - 1;
  if (slots == 0) return;
  Input* const table = frame.GetPlayerInput<Input>(0);
  while (slots != 0) {
    const int first = std::countr_zero(slots);
    Input* const end = table + first + std::countr_one(slots >> first);
    slots &= slots + (slots & (0U - slots));  // the lowest run cleared
    for (Input* stored = table + first; stored != end; ++stored) visit(*stored);
  }
}

}  // namespace

void StoreNoInput(simfw::Frame& frame, std::uint32_t slots) noexcept {
  const std::int32_t tick = frame.Tick();
  ForEachStoredRecord(frame, slots, [tick](Input& stored) {
    // In place, around the button (whose history its step keeps): a zero record built first and
    // copied, or the button saved and put back, is slower.
    auto* bytes = reinterpret_cast<unsigned char*>(&stored);
    simfw::ClearBytes<kButtonStart>(bytes);
    simfw::ClearBytes<sizeof(Input) - kButtonEnd>(bytes + kButtonEnd);
    stored.GiveMeBall.Update(tick, false);
  });
}

void RenewNoInput(simfw::Frame& frame, std::uint32_t slots) noexcept {
  const std::int32_t tick = frame.Tick();
  // The records are zero around a released button, whose step without a hold moves only this tick.
  ForEachStoredRecord(frame, slots, [tick](Input& stored) { stored.GiveMeBall.currentTick = tick; });
}

bool SetPlayerInput(simfw::Frame& frame, int slot, const Input& input) noexcept {
  Input limited = input;
  LimitInput(limited);
  return StoreLimitedInput(frame, slot, limited);
}

}  // namespace Sim
