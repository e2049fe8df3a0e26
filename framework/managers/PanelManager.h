#pragma once
#include "framework/panels/PanelManager.h"
