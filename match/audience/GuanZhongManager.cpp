/*
 * Passes one cheer request to every spectator still alive, skipping gone ones.
 */
#include "match/audience/GuanZhongManager.h"

namespace Match {

void GuanZhongManager::SetGuanZhongInfo() {
  for (const auto& spectator : guanzhongs)
    if (Guanzhong* one = spectator.Get()) one->SetAni(true);
}

}  // namespace Match
