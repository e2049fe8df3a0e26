/*
 * Turns each game time event into clock text: the seconds left are scaled by the two match
 * lengths, read from the config at each event, then formatted.
 */
#include "match/hud/GameTimeCtrl.h"

#include <cmath>

#include "framework/tables/GameDataConfig.h"
#include "framework/util/Util.h"
#include "sim/io/Events.h"

namespace Match {

std::int64_t GameTimeCtrl::ShownSeconds(double remaining, double gameTime, double realGameTime) noexcept {
  // The negated test also catches NaN, which fails the comparison and must not reach the integer
  // conversion below.
  if (!(remaining > 0.0)) return 0;
  const bool scaled = gameTime > 0.0 && realGameTime > 0.0 && std::isfinite(gameTime) && std::isfinite(realGameTime);
  // With the defaults 300 and 2700, 150 simulated seconds left become 2700 x 0.5 = 1350, shown as
  // 22:30.
  const double shown = scaled ? realGameTime * (remaining / gameTime) : remaining;
  // Far beyond any match, and it keeps the conversion defined.
  constexpr double kLongest = 1e9;
  return static_cast<std::int64_t>(std::fmin(shown, kLongest));
}

void GameTimeCtrl::OnEnable() {
  events_.Subscribe<Sim::EventGameTime>([this](const Sim::EventGameTime& e) {
    if (!gameTimeText) return;
    const Corvane::GameDataConfig* config = Corvane::GameDataConfig::instance;
    const std::int64_t seconds =
        ShownSeconds(e.gameTime.ToDouble(), config != nullptr ? config->gameTime : kDefaultGameTime,
                     config != nullptr ? config->realGameTime : kDefaultRealGameTime);
    gameTimeText->SetText(Corvane::Util::GetStrTimer(seconds, "00:00"));
  });
}

}  // namespace Match
