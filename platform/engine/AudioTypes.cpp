/*
 * Enters the audio components in ComponentTypes under the names that templates and scripts use.
 */
#include "platform/engine/AudioTypes.h"

#include "platform/engine/AudioListener.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/ComponentTypes.h"

namespace engine {

void RegisterAudioTypes() {
  ComponentTypes::Register<AudioSource>("AudioSource");
  ComponentTypes::Register<AudioListener>("AudioListener");
}

}  // namespace engine
