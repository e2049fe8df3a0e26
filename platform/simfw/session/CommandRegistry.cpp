/*
 * Turns commands into bytes and back: a 16-bit type number, then the fields the command serializes
 * itself. The number is the registration index, so both ends must register the same types in the
 * same order.
 */
#include "platform/simfw/session/CommandRegistry.h"

#include <cassert>

#include <spdlog/spdlog.h>

namespace simfw {

int CommandRegistry::TypeOf(const SimCommand& command) const noexcept {
  for (std::size_t i = 0; i < types_.size(); ++i) {
    // Compares the dynamic type exactly, so a class derived from a registered command does not
    // match its base.
    if (*types_[i].info == typeid(command)) return static_cast<int>(i);
  }
  return -1;
}

bool CommandRegistry::Encode(const SimCommand& command, SimBitStream& out) const {
  assert(out.Writing());
  const int type = TypeOf(command);
  if (type < 0) {
    spdlog::error("commands: command type is not registered");
    return false;
  }
  std::uint64_t header = static_cast<std::uint64_t>(type);
  out.SerializeBits(header, kHeaderBits);
  // Serialize only reads the fields of a writing stream; the cast does not change the command.
  const_cast<SimCommand&>(command).Serialize(out);
  if (!out.Ok()) spdlog::error("commands: command does not fit its buffer");
  return out.Ok();
}

const SimCommand* CommandRegistry::Decode(int slot, std::span<const std::uint8_t> bytes) {
  assert(slot >= 0 && slot < kMaxPlayers);
  SimBitStream in = SimBitStream::Reader(bytes);
  std::uint64_t header = 0;
  in.SerializeBits(header, kHeaderBits);
  if (!in.Ok() || header >= types_.size()) {
    spdlog::error("commands: slot {} sent a command of unknown type {} ({} bytes)", slot, header, bytes.size());
    return nullptr;
  }
  Type& type = types_[header];
  SimCommand& command = *type.instances[static_cast<std::size_t>(slot)];
  // The instance is reused, so values from the slot's previous command must be cleared before
  // reading.
  type.reset(command);
  command.Serialize(in);
  // Leftover data is refused as well as missing data, so a layout mismatch does not pass as a
  // command.
  if (!in.FinishedExactly() || !command.IsValid()) {
    spdlog::error("commands: slot {} sent a malformed command of type {} ({} bytes)", slot, header, bytes.size());
    return nullptr;
  }
  return &command;
}

}  // namespace simfw
