#pragma once
// String-keyed bus with an array of values as payload (none is the empty array).
#include <any>
#include <string>
#include <vector>

#include "net/DisPatcherBase.h"

namespace Corvane {

class UIDispatcher : public DisPatcherBase<UIDispatcher, std::vector<std::any>, std::string> {};

}  // namespace Corvane
