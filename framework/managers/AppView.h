#pragma once
#include "framework/loading/AppView.h"
