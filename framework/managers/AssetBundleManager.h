#pragma once
#include "framework/assets/AssetBundleManager.h"
