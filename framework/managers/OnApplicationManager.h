#pragma once
#include "framework/lifecycle/OnApplicationManager.h"
