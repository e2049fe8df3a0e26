#pragma once
// The manager of delayed calls on the main thread.
#include "framework/routines/InvokeManager.h"
