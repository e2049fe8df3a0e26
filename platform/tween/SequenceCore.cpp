#include "platform/tween/SequenceCore.h"

#include <algorithm>
#include <cassert>

namespace tween::detail {
namespace {

// A callback placed on the timeline: it "completes" when the sequence passes its time.
class CallbackCore final : public Core {
 protected:
  void ApplyTime(float /*time*/) override {}
};

// Reads the core behind a handle placed into a sequence.
class Placed : public Tween {
 public:
  explicit Placed(const Tween& tween) : Tween(tween) {}
  [[nodiscard]] std::shared_ptr<Core> Get() const noexcept { return Lock(); }
};

}  // namespace

void SequenceCore::Place(float at, const Tween& tween) {
  auto core = Placed(tween).Get();
  if (!core || core->nested || core.get() == this) return;
  assert(core->loops >= 0 && "a tween inside a sequence cannot loop without end");
  Add(at, std::move(core));
}

void SequenceCore::PlaceCallback(std::function<void()> callback) {
  auto core = std::make_shared<CallbackCore>();
  core->onComplete = std::move(callback);
  Add(kAtEnd, std::move(core));
}

void SequenceCore::Add(float at, std::shared_ptr<Core> core) {
  const float start = at == kAtEnd ? end : at == kWithLast ? lastStart_ : at;
  core->nested = true;
  lastStart_ = start;
  end = std::max(end, start + core->FullDuration());
  entries_.push_back({start, std::move(core)});
}

void SequenceCore::ApplyTime(float time) {
  for (const auto& entry : entries_) {
    if (time >= entry.start) {
      entry.core->Goto(time - entry.start);
    } else if (entry.core->position > 0.0f) {
      entry.core->Goto(0.0f);  // running backwards (yoyo) past its start
    }
  }
}

void SequenceCore::OnNewCycle() {
  // Later entries first, so the earliest start values are the ones left applied.
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) it->core->Rewind();
}

}  // namespace tween::detail
