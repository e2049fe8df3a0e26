#pragma once
// The manager that relays touch gestures to scripts.
#include "framework/input/InputManager.h"
