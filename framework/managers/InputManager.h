#pragma once
// Placeholder until the gesture relay lands: the manager that relays touch gestures to scripts.
#include "framework/facade/Base.h"

namespace Corvane {

class InputManager : public Manager {};

}  // namespace Corvane
