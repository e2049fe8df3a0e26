#pragma once
// Headless players' input: seeded random sticks and buttons, and the sticks that move a role along a
// world direction or toward a point (HeadlessPlayer.h plays with them). Every function is a pure
// function of its arguments: the same seed, tick and slot give the same input on every build.
#include <cstdint>
#include <span>

#include "platform/simfw/frame/Frame.h"
#include "sim/io/Input.h"
#include "sim/record/Enums.h"
#include "sim/record/Record.h"

namespace Sim {
struct GameManager;
}

namespace Sim::Bots {

// A reproducible input for a slot and tick: sticks, buttons and the call button at random.
[[nodiscard]] Input RandomInput(std::uint64_t seed, std::int32_t tick, int slot);
// RandomInput of slots 0..inputs.size() - 1 at once: inputs[slot] = RandomInput(seed, tick, slot).
void RandomInputs(std::uint64_t seed, std::int32_t tick, std::span<Input> inputs);

// The stick a role of `teamFlag` pushes to move along the world direction `world` (its ground part,
// same length) at the current half.
[[nodiscard]] SimVector2 StickFor(const GameManager& game, TeamFlag teamFlag,
                                  const SimVector3& world) noexcept;

// The stick (at full deflection) that sends a slot's role straight toward `point` on the ground;
// centred once the role is within `near` of it, or when the slot has no role.
[[nodiscard]] SimVector2 StickToward(const simfw::Frame& frame, int slot, const SimVector3& point,
                                     SimFixed near) noexcept;

}  // namespace Sim::Bots
