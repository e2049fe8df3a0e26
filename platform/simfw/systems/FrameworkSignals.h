#pragma once
// Signals the framework raises; a system receives one by implementing its interface.
namespace simfw {

class Frame;

// A slot's join data arrived in this tick; raised after the tick's inputs are applied and before any
// system's per-tick work, once per slot in ascending slot order.
struct ISignalPlayerDataArrived {
  virtual void PlayerDataArrived(Frame& frame, int slot) = 0;

 protected:
  ~ISignalPlayerDataArrived() = default;
};

// A slot's connection state changed (PlayerConnectionSystem, ascending slot order).
struct ISignalPlayerConnected {
  virtual void PlayerConnected(Frame& frame, int slot) = 0;

 protected:
  ~ISignalPlayerConnected() = default;
};

struct ISignalPlayerDisconnected {
  virtual void PlayerDisconnected(Frame& frame, int slot) = 0;

 protected:
  ~ISignalPlayerDisconnected() = default;
};

}  // namespace simfw
