#pragma once
// Placeholder until the key-value store lands: the per-player store over the device preferences.
#include "framework/facade/Base.h"

namespace Corvane {

class DataManager : public Manager {};

}  // namespace Corvane
