#pragma once
// What the frame-sync ball reads of the client's court scene system (GameMainSystem, which lives in
// the match client above the ball's library): where a court match places the ball. The system
// publishes itself while it lives (the last one made wins); Current() is null when there is none.
// Main thread only.
#include <optional>

#include "platform/engine/Vector3.h"

namespace Match {

class CourtBallPlacement {
 public:
  struct Pose {
    engine::Vector3 position;
    engine::Vector3 eulerAngles;  // degrees
  };

  CourtBallPlacement(const CourtBallPlacement&) = delete;
  CourtBallPlacement& operator=(const CourtBallPlacement&) = delete;

  [[nodiscard]] static const CourtBallPlacement* Current() noexcept { return current_; }

  // The ball's in-match place; none while the court has no configuration.
  [[nodiscard]] virtual std::optional<Pose> BallPlaceInGame() const = 0;

 protected:
  CourtBallPlacement() noexcept { current_ = this; }
  ~CourtBallPlacement() {
    if (current_ == this) current_ = nullptr;
  }

 private:
  static inline const CourtBallPlacement* current_ = nullptr;
};

}  // namespace Match
