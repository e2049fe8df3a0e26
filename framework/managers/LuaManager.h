#pragma once
// Placeholder until the script layer lands: the manager of the script state. Added first at start-up.
#include "framework/facade/Base.h"

namespace Corvane {

class LuaManager : public Manager {};

}  // namespace Corvane
