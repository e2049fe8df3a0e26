#pragma once
// A video clip as a headless player needs it: its picture size and its length. Built-in resources
// hold clips under their paths ("Video/Intro"). Shared, immutable.
#include <string>

#include "platform/engine/Asset.h"

namespace engine {

class VideoClip final : public Asset {
 public:
  // `width` and `height` in pixels, `length` in seconds.
  VideoClip(std::string name, int width, int height, double length)
      : Asset(std::move(name)), width_(width), height_(height), length_(length) {}

  [[nodiscard]] int Width() const noexcept { return width_; }
  [[nodiscard]] int Height() const noexcept { return height_; }
  [[nodiscard]] double Length() const noexcept { return length_; }

 private:
  int width_;
  int height_;
  double length_;
};

}  // namespace engine
