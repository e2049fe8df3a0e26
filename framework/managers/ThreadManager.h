#pragma once
#include "framework/threading/ThreadManager.h"
