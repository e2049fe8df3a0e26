#pragma once
// Placeholder until delayed calls land: the manager of delayed calls on the main thread.
#include "framework/facade/Base.h"

namespace Corvane {

class InvokeManager : public Manager {};

}  // namespace Corvane
