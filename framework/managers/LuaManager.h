#pragma once
#include "framework/lua/LuaManager.h"
