#pragma once
// The manager that plays, stops and queues UI skeletal animations for the scripts; its playback comes with the lobby interface.
#include "framework/facade/Base.h"

namespace Corvane {

class SkeletonAnimManager : public Manager {};

}  // namespace Corvane
