#pragma once
// The click sound of the lobby's scale buttons: the audio item of that name through the audio
// controller, when one exists and the name is not empty.
#include <string>

#include "framework/sound/AudioController.h"

namespace Lobby {

inline void PlayButtonSound(bool isMusic, const std::string& musicName) {
  if (!isMusic || musicName.empty()) return;
  if (Corvane::AudioController* audio = Corvane::AudioController::Instance()) (void)audio->Play(musicName);
}

}  // namespace Lobby
