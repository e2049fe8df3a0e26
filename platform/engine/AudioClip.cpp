/*
 * Converts a clip's format to and from its JSON bundle form. The loaded flag is not written, so a
 * decoded clip starts out loaded.
 */
#include "platform/engine/AudioClip.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/engine/JsonNumber.h"

namespace engine {

std::string AudioClip::Encode() const {
  return nlohmann::json{{"frequency", frequency_}, {"channels", channels_}, {"samples", samples_}}.dump();
}

std::shared_ptr<AudioClip> AudioClip::Decode(std::string name, std::string_view data) {
  const auto j = nlohmann::json::parse(data);
  // A missing key throws in at(), as bad JSON does in parse, so no clip is built from partial
  // data.
  const int frequency = JsonInt<int>(j.at("frequency"), "frequency");
  const int channels = JsonInt<int>(j.at("channels"), "channels");
  const int samples = JsonInt<int>(j.at("samples"), "samples");
  // A zero rate would make the length a division by zero.
  if (frequency <= 0 || channels <= 0 || samples < 0) {
    throw std::runtime_error("audio clip \"" + name + "\" has a bad format");
  }
  return std::make_shared<AudioClip>(std::move(name), frequency, channels, samples);
}

}  // namespace engine
