#pragma once
// Placeholder until application focus and pause land: the manager of focus, pause and frame rate.
#include "framework/facade/Base.h"

namespace Corvane {

class OnApplicationManager : public Manager {};

}  // namespace Corvane
