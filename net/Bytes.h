#pragma once
// The byte-array type the network layer hands around (frame bodies, envelope payloads).
#include <cstdint>
#include <vector>

namespace Corvane {

using Bytes = std::vector<std::uint8_t>;

}  // namespace Corvane
