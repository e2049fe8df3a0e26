#pragma once
// The fixed-point numbers' operators as scripts write them: + - * / and unary minus on FixedNumber
// (either side may be a plain number), == < <= between two FixedNumbers, and + - unary minus == on
// Fixed2 and Fixed3. A plain number takes the overload a script means: a whole number within the
// 32-bit range the int form (i << 16), any other number the float form.
#include "framesync/math/Fixed2.h"
#include "framesync/math/Fixed3.h"
#include "framesync/math/FixedNumber.h"
#include "platform/lua/Class.h"

namespace FrameSync {

// A script number as a FixedNumber of the form its value picks (FixedNumber.New's rule).
[[nodiscard]] FixedNumber FixedFromScript(double x);

void BindFixedOperators(::lua::Class<FixedNumber>& number, ::lua::Class<Fixed2>& v2, ::lua::Class<Fixed3>& v3);

}  // namespace FrameSync
