#pragma once
// Systems: the simulation's code, run in a fixed order once per tick over one frame. A system holds
// no match state (only references to immutable assets); everything that changes lives in the frame,
// because frames are copied, rolled back and simulated again.
//
// Signals are interfaces a system implements (see SystemList::Raise); a system receives a signal
// while it is enabled in the frame that raises it.
#include <string>
#include <string_view>

namespace simfw {

class Frame;

// Most systems of one game; a frame keeps an enabled bit for each.
inline constexpr int kMaxSystems = 1024;

class SimSystem {
 public:
  explicit SimSystem(std::string_view name) : name_(name) {}
  virtual ~SimSystem() = default;
  SimSystem(const SimSystem&) = delete;
  SimSystem& operator=(const SimSystem&) = delete;

  // Once per match, on the first frame, in system order (a rollback never repeats it).
  virtual void OnInit(Frame& /*frame*/) {}
  // Once per tick while enabled, in system order.
  virtual void Update(Frame& /*frame*/) {}

  [[nodiscard]] const std::string& Name() const noexcept { return name_; }
  // Position in the session's system list; -1 until the list takes the system.
  [[nodiscard]] int Index() const noexcept { return index_; }

 private:
  friend class SystemList;
  std::string name_;
  int index_ = -1;
};

// A system with per-tick work of its own.
class SimUpdateSystem : public SimSystem {
 public:
  using SimSystem::SimSystem;
  void Update(Frame& frame) override = 0;
};

// A system that only receives signals.
class SimSignalSystem : public SimSystem {
 public:
  using SimSystem::SimSystem;
  void Update(Frame& /*frame*/) final {}
};

}  // namespace simfw
