#pragma once
// In-match events (ids in DisPatcherCommonClass) between the match client's components and the
// scripts. The payload is none (empty), a boxed value or a payload record; listeners test its type
// with std::any_cast and ignore payloads of any other type.
#include <any>
#include <cstdint>

#include "net/DisPatcherBase.h"

namespace Corvane {

class GameDispatcher : public DisPatcherBase<GameDispatcher, std::any, std::uint16_t> {};

}  // namespace Corvane
