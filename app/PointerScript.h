#pragma once
// A pointer-event script for the headless client: timed touches that stand in for a person's
// fingers on the match's fight panel. Text, one event per line; blank lines and lines starting with
// "#" are skipped:
//   <seconds> <down|move|up|cancel> <finger> <x> <y>
// seconds: simulated match time (>= 0, non-decreasing down the file); finger 0..9; x, y: screen
// pixels from the bottom-left corner, finite. Main thread only.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/simfw/session/SimGame.h"

namespace app {

struct PointerEvent {
  enum class Kind { Down, Move, Up, Cancel };
  double seconds = 0.0;
  Kind kind = Kind::Down;
  int finger = 0;
  engine::Vector2 position;
};

// The events in file order; nullopt (logged with the line number and why) for a file that cannot be
// read or a line that is not an event.
[[nodiscard]] std::optional<std::vector<PointerEvent>> ParsePointerScript(std::string_view text);
[[nodiscard]] std::optional<std::vector<PointerEvent>> ReadPointerScript(const std::filesystem::path& file);

// Plays a script into the current engine's input: at every verified tick of `game`, the events due by
// that tick's simulated time. Add it to the game before the presentation that steps the engine on the
// same tick, so the engine frame of that tick sees them.
class PointerScriptPlayer final : public simfw::SimCallbackListener {
 public:
  PointerScriptPlayer(simfw::SimGame& game, std::vector<PointerEvent> events);
  ~PointerScriptPlayer() override;
  PointerScriptPlayer(const PointerScriptPlayer&) = delete;
  PointerScriptPlayer& operator=(const PointerScriptPlayer&) = delete;

  void OnTickVerified(simfw::SimGame& game, const simfw::Frame& frame) override;
  [[nodiscard]] std::size_t Played() const noexcept { return next_; }

 private:
  simfw::SimGame& game_;
  std::vector<PointerEvent> events_;
  std::size_t next_ = 0;
};

}  // namespace app
