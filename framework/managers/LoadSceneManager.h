#pragma once
// Placeholder until scene loading lands: the manager that loads scenes for the scripts.
#include "framework/facade/Base.h"

namespace Corvane {

class LoadSceneManager : public Manager {};

}  // namespace Corvane
