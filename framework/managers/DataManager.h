#pragma once
#include "framework/storage/DataManager.h"
