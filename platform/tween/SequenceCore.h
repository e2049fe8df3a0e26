#pragma once
// The timeline behind a Sequence handle: each placed tween runs at its own offset; callbacks are
// zero-length entries whose completion is the callback.
#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/Tween.h"

namespace tween::detail {

class SequenceCore final : public Core {
 public:
  static constexpr float kAtEnd = -1.0f;
  static constexpr float kWithLast = -2.0f;

  [[nodiscard]] float Length() const noexcept override { return end; }
  // Takes `tween` out of the driver's hands and places it at `at` seconds (or kAtEnd / kWithLast).
  void Place(float at, const Tween& tween);
  void PlaceCallback(std::function<void()> callback);

  float end = 0.0f;

 protected:
  void ApplyTime(float time) override;
  void OnNewCycle() override;

 private:
  struct Entry {
    float start;
    std::shared_ptr<Core> core;
  };
  void Add(float at, std::shared_ptr<Core> core);

  std::vector<Entry> entries_;
  float lastStart_ = 0.0f;
};

}  // namespace tween::detail
