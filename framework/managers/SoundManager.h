#pragma once
// Placeholder until sound lands: the manager of audio playback.
#include "framework/facade/Base.h"

namespace Corvane {

class SoundManager : public Manager {};

}  // namespace Corvane
