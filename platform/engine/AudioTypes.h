#pragma once
// Registers the audio components by name, so templates and scripts can name them: "AudioSource",
// "AudioListener" (ComponentTypes). Call at start-up; calling again changes nothing.
namespace engine {

void RegisterAudioTypes();

}  // namespace engine
