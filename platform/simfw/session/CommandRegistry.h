#pragma once
// The command types of a game, in registration order (which is their wire type number), with one
// instance per type and player slot made at registration: decoding reuses them, so a tick allocates
// nothing. A decoded command lives until the same slot decodes another command of its type.
#include <cstdint>
#include <memory>
#include <span>
#include <typeinfo>
#include <vector>

#include "platform/simfw/frame/FrameGlobals.h"
#include "platform/simfw/session/SimCommand.h"

namespace simfw {

class CommandRegistry {
 public:
  static constexpr int kHeaderBits = 16;

  template <class T>
  int Register() {
    static_assert(std::is_base_of_v<SimCommand, T> && std::is_default_constructible_v<T>);
    Type type;
    type.reset = [](SimCommand& command) { static_cast<T&>(command) = T{}; };
    type.info = &typeid(T);
    for (int slot = 0; slot < kMaxPlayers; ++slot) type.instances.push_back(std::make_unique<T>());
    types_.push_back(std::move(type));
    return static_cast<int>(types_.size()) - 1;
  }

  [[nodiscard]] int Count() const noexcept { return static_cast<int>(types_.size()); }
  // Registration index of the command's type, or -1 when its type is not registered.
  [[nodiscard]] int TypeOf(const SimCommand& command) const noexcept;

  // Writes header + fields; false (logged) for an unregistered type or a full buffer.
  bool Encode(const SimCommand& command, SimBitStream& out) const;
  // Decodes one command for `slot` from exactly these bytes; nullptr (logged) when the buffer is short,
  // too long, names an unknown type or holds invalid values.
  [[nodiscard]] const SimCommand* Decode(int slot, std::span<const std::uint8_t> bytes);

 private:
  struct Type {
    void (*reset)(SimCommand&) = nullptr;
    const std::type_info* info = nullptr;
    std::vector<std::unique_ptr<SimCommand>> instances;  // one per player slot
  };
  std::vector<Type> types_;
};

}  // namespace simfw
