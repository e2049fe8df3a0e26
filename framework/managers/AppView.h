#pragma once
// Placeholder until the loading view lands: the view the start-up puts on "GlobalGenerator".
#include "framework/facade/Base.h"

namespace Corvane {

class AppView : public View {};

}  // namespace Corvane
