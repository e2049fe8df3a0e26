#pragma once
// Player commands: occasional records a client sends beside its input, executed in the tick that
// carries them. A command class derives from SimCommand, is default-constructible and copyable, and
// describes its fields once in Serialize (read or write by the stream's direction). Its wire form is a
// 16-bit header with the command type's registration index, then its fields.
#include "platform/simfw/assets/SimBitStream.h"

namespace simfw {

class Frame;

class SimCommand {
 public:
  virtual ~SimCommand() = default;

  virtual void Serialize(SimBitStream& stream) = 0;
  // False for a decoded command whose values are out of range (e.g. a bad enumeration); it is dropped.
  [[nodiscard]] virtual bool IsValid() const { return true; }
  virtual void Execute(Frame& /*frame*/) {}

  template <class T>
  [[nodiscard]] const T* As() const noexcept {
    return dynamic_cast<const T*>(this);
  }

 protected:
  SimCommand() = default;
  SimCommand(const SimCommand&) = default;
  SimCommand& operator=(const SimCommand&) = default;
};

}  // namespace simfw
