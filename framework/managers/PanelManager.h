#pragma once
// Placeholder until panels land: the manager of UI panels and layers.
#include "framework/facade/Base.h"

namespace Corvane {

class PanelManager : public Manager {};

}  // namespace Corvane
