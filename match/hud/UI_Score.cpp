/*
 * Writes the score at once and leaves the two award texts to a coroutine that ShowScore starts
 * afresh on each call.
 */
#include "match/hud/UI_Score.h"

#include <fmt/format.h>

#include "platform/engine/GameObject.h"

namespace Match {
namespace {

void Show(const engine::Ref<ui::Text>& text, bool show, std::int32_t award = 0) {
  if (!text) return;
  if (show) text->SetText(fmt::format("+{}", award));
  text->GetGameObject()->SetActive(show);
}

}  // namespace

void UI_Score::ShowScore(std::int32_t score, std::int32_t awarded1, std::int32_t awarded2) {
  if (m_score) m_score->SetText(std::to_string(score));
  Show(m_awarded1, false);
  Show(m_awarded2, false);
  // A coroutine left from an earlier call would otherwise show its old awards again after they
  // were hidden above.
  StopCoroutine(awards_);
  awards_ = StartCoroutine(ShowAwards(awarded1, awarded2));
}

engine::Routine UI_Score::ShowAwards(std::int32_t awarded1, std::int32_t awarded2) {
  co_await engine::WaitForSeconds{kAwardSeconds};
  Show(m_awarded1, true, awarded1);
  co_await engine::WaitForSeconds{kAwardSeconds};
  Show(m_awarded2, true, awarded2);
}

}  // namespace Match
