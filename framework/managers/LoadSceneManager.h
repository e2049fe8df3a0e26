#pragma once
#include "framework/scenes/LoadSceneManager.h"
