#pragma once
// Carries each received envelope's data to the handlers of its command id (including the local
// lost-connection ids 88 and 89, which carry no data). Dispatched by the connections' frame update.
#include <cstdint>
#include <optional>

#include "net/Bytes.h"
#include "net/DisPatcherBase.h"

namespace Corvane {

class SocketDisPatcher : public DisPatcherBase<SocketDisPatcher, std::optional<Bytes>, std::int32_t> {};

}  // namespace Corvane
