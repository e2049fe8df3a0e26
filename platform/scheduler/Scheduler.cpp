#include "platform/scheduler/Scheduler.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <vector>

#include <spdlog/spdlog.h>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace scheduler {
namespace {

struct Entry {
  Tag tag;
  float left = 0.0f;      // seconds until the next call
  float interval = 0.0f;  // repeats only
  int callsLeft = 1;      // 0 or less: without end
  bool repeat = false;
  bool killed = false;
  std::function<void()> action;
};

// The schedule of one engine.
class Driver : public engine::Behaviour {
 public:
  static Driver& Current() {
    // The Ref reads null once the engine that held the driver has gone.
    static engine::Ref<Driver> driver;
    if (!driver) {
      auto* object = engine::GameObject::Create("[Scheduler]");
      engine::Object::DontDestroyOnLoad(object);
      driver = object->AddComponent<Driver>();
    }
    return *driver;
  }

  void Add(Entry entry) { entries_.push_back(std::make_shared<Entry>(std::move(entry))); }
  void Kill(Tag tag) {
    for (const auto& e : entries_)
      if (e->tag == tag) e->killed = true;
    std::erase_if(entries_, [](const auto& e) { return e->killed; });
  }
  [[nodiscard]] bool IsActive(Tag tag) const {
    return std::any_of(entries_.begin(), entries_.end(), [tag](const auto& e) { return !e->killed && e->tag == tag; });
  }

 protected:
  void Update() override {
    const float dt = engine::Time::DeltaTime();
    // Entries added by an action start counting in the next frame; a Kill from an action marks the
    // entries it names, so they are skipped even when this walk has not reached them.
    const std::vector<std::shared_ptr<Entry>> walk = entries_;
    for (const auto& e : walk) {
      if (e->killed) continue;
      e->left -= dt;
      if (e->left > 0.0f) continue;
      if (e->repeat && e->callsLeft != 1) {
        if (e->callsLeft > 0) --e->callsLeft;
        e->left = std::max(e->left + e->interval, 0.0f);
      } else {
        e->killed = true;
      }
      Call(*e);
    }
    std::erase_if(entries_, [](const auto& e) { return e->killed; });
  }

 private:
  static void Call(const Entry& e) {
    try {
      e.action();
    } catch (const std::exception& ex) {
      spdlog::error("scheduled call failed: {}", ex.what());
    }
  }

  std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace

Tag NewTag() noexcept {
  static std::atomic<std::uint64_t> next{0};
  return Tag{++next};
}

void Delay(float delay, std::function<void()> action, Tag tag) {
  if (!action) return;
  Driver::Current().Add(Entry{.tag = tag, .left = delay, .action = std::move(action)});
}

void Repeat(float delay, float interval, int count, Tag tag, std::function<void()> action) {
  if (!action) return;
  Driver::Current().Add(Entry{.tag = tag,
                              .left = delay,
                              .interval = interval,
                              .callsLeft = count > 0 ? count : 0,
                              .repeat = true,
                              .action = std::move(action)});
}

void Kill(Tag tag) {
  if (tag) Driver::Current().Kill(tag);
}

bool IsActive(Tag tag) { return tag && Driver::Current().IsActive(tag); }

std::shared_ptr<const Completion> DelayAwait(float delay) {
  auto completion = std::make_shared<Completion>();
  Delay(delay, [completion] {
    completion->done = true;
    completion->value = true;
  });
  return completion;
}

}  // namespace scheduler
