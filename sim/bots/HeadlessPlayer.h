#pragma once
// A headless player that plays football through its slot's Input only, so that a match without
// people (the client's headless match, tests, benchmarks) plays like one. With the ball it dribbles
// toward the goal its team attacks, now walking, now sprinting, now knocking the ball on, and
// shoots when in range and facing that goal (on the move or from a stand), passes to a free
// team-mate now and then and shields the ball when pressed. Without it, the role of its team
// nearest a loose ball goes for it (run, chase, trap, knock-on, one-touch pass), the role nearest an
// opponent holder chases it and slides or steals, and the others take up places ahead of the ball
// or between it and their goal, calling for the ball when free. Seeded: a pure function of the
// frame before the tick, the seed, the tick and the slot, so the same match plays on every build.
#include <cstdint>
#include <span>

#include "platform/simfw/frame/Frame.h"
#include "sim/io/Input.h"

namespace Sim::Bots {

[[nodiscard]] Input HeadlessPlayerInput(const simfw::Frame& last, std::uint64_t seed, std::int32_t tick,
                                        int slot) noexcept;
// The same for several slots of one frame, which is looked at once: inputs[i] is slots[i]'s.
void HeadlessPlayerInputs(const simfw::Frame& last, std::uint64_t seed, std::int32_t tick,
                          std::span<const int> slots, std::span<Input> inputs) noexcept;

}  // namespace Sim::Bots
