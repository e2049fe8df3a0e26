#pragma once
// UI_Score: a score with two award pop-ups that appear one after the other, half a second apart.
// Main thread only.
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/ui/Graphic.h"

namespace Match {

class UI_Score : public engine::Behaviour {
 public:
  static constexpr float kAwardSeconds = 0.5f;

  engine::Ref<ui::Text> m_score, m_awarded1, m_awarded2;

  // The score at once, the awards ("+n") after 0.5 s and 1 s; a missing text is skipped.
  void ShowScore(std::int32_t score, std::int32_t awarded1, std::int32_t awarded2);

 private:
  engine::Routine ShowAwards(std::int32_t awarded1, std::int32_t awarded2);
  engine::Coroutine awards_;
};

}  // namespace Match
