#pragma once
// A texture that something renders into (a camera, a video player), headless: its size only, as no
// pixels are drawn.
#include <string>

#include "platform/engine/rendering/Texture.h"

namespace engine {

class RenderTexture final : public Texture {
 public:
  RenderTexture(std::string name, int width, int height) : Texture(std::move(name), width, height) {}
};

}  // namespace engine
