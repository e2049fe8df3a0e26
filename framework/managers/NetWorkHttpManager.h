#pragma once
// Placeholder until HTTP requests land: the manager of single HTTP requests and reachability.
#include "framework/facade/Base.h"

namespace Corvane {

class NetWorkHttpManager : public Manager {};

}  // namespace Corvane
