#pragma once
// Placeholder until the worker thread lands: the manager of the extract and download worker.
#include "framework/facade/Base.h"

namespace Corvane {

class ThreadManager : public Manager {};

}  // namespace Corvane
