#pragma once
// The manager of audio clips and the audio controller.
#include "framework/sound/SoundManager.h"
