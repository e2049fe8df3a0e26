/*
 * Turns script operands into native ones and runs the matching C++ operator. OperandOf sorts each
 * side into a FixedNumber, an int or a float, and Apply dispatches on the pair, so the arithmetic
 * itself stays in FixedNumber's overloads. FixedFromScript uses the same whole-number test, so a 2
 * picks the int form both in FixedNumber.New(2) and in a + 2.
 */
#include "framesync/bindings/FixedOperators.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <type_traits>
#include <variant>

#include "platform/lua/LuaValue.h"

namespace FrameSync {
namespace {

using ::lua::LuaValue;

// One side of an operator: the number itself or the overload's plain operand.
using Operand = std::variant<FixedNumber, int, float>;

// 3.0 passes, 2.5 fails the floor test and 2147483648.0 fails the upper bound, which keeps the
// later cast to int defined. NaN equals nothing and infinity lies outside the bounds, so both take
// the float form.
bool IsWholeInt(double x) {
  return x == std::floor(x) && x >= std::numeric_limits<int>::min() && x <= std::numeric_limits<int>::max();
}

Operand OperandOf(const LuaValue& v) {
  if (const double* n = v.TryGet<double>()) {
    if (IsWholeInt(*n)) return static_cast<int>(*n);
    return static_cast<float>(*n);
  }
  const ::lua::NativeObject* o = v.TryGet<::lua::NativeObject>();
  if (const FixedNumber* f = o != nullptr ? o->As<FixedNumber>() : nullptr) return *f;
  throw std::runtime_error("FixedNumber or number expected");
}

// Applies `op` to the operands' overload; two plain numbers never reach a metamethod.
template <class Op>
FixedNumber Apply(const LuaValue& a, const LuaValue& b, Op op) {
  return std::visit(
      [&op](auto x, auto y) -> FixedNumber {
        // visit instantiates this lambda for all nine pairings, and two plain numbers yield an int
        // or a float. Choosing the branch at compile time lets those pairings compile and turns
        // them into a script error.
        if constexpr (std::is_same_v<decltype(op(x, y)), FixedNumber>) {
          return op(x, y);
        } else {
          throw std::runtime_error("FixedNumber or number expected");
        }
      },
      OperandOf(a), OperandOf(b));
}

}  // namespace

FixedNumber FixedFromScript(double x) {
  return IsWholeInt(x) ? FixedNumber(static_cast<int>(x)) : FixedNumber(static_cast<float>(x));
}

void BindFixedOperators(::lua::Class<FixedNumber>& number, ::lua::Class<Fixed2>& v2, ::lua::Class<Fixed3>& v3) {
  // Lua does not consult __eq when the operands differ in type, so a FixedNumber == 2 is false
  // without reaching this code; scripts must compare with FixedNumber.New(2).
  number.Meta("__add", [](const LuaValue& a, const LuaValue& b) { return Apply(a, b, std::plus<>{}); })
      .Meta("__sub", [](const LuaValue& a, const LuaValue& b) { return Apply(a, b, std::minus<>{}); })
      .Meta("__mul", [](const LuaValue& a, const LuaValue& b) { return Apply(a, b, std::multiplies<>{}); })
      .Meta("__div", [](const LuaValue& a, const LuaValue& b) { return Apply(a, b, std::divides<>{}); })
      // Lua passes the operand twice.
      .Meta("__unm", [](const FixedNumber& a, const LuaValue&) { return -a; })
      .Meta("__eq", [](const FixedNumber& a, const FixedNumber& b) { return a == b; })
      .Meta("__lt", [](const FixedNumber& a, const FixedNumber& b) { return a < b; })
      .Meta("__le", [](const FixedNumber& a, const FixedNumber& b) { return a <= b; });
  v2.Meta("__add", [](const Fixed2& a, const Fixed2& b) { return a + b; })
      .Meta("__sub", [](const Fixed2& a, const Fixed2& b) { return a - b; })
      .Meta("__unm", [](const Fixed2& a, const LuaValue&) { return -a; })
      .Meta("__eq", [](const Fixed2& a, const Fixed2& b) { return a == b; });
  v3.Meta("__add", [](const Fixed3& a, const Fixed3& b) { return a + b; })
      .Meta("__sub", [](const Fixed3& a, const Fixed3& b) { return a - b; })
      .Meta("__unm", [](const Fixed3& a, const LuaValue&) { return -a; })
      .Meta("__eq", [](const Fixed3& a, const Fixed3& b) { return a == b; });
}

}  // namespace FrameSync
