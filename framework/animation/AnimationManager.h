#pragma once
// The manager of named 2D skeletal animations for the scripts; its playback comes with the lobby interface.
#include "framework/facade/Base.h"

namespace Corvane {

class AnimationManager : public Manager {};

}  // namespace Corvane
