#pragma once
#include "framework/resources/GameManager.h"
