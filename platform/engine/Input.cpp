/*
 * Collects injected device events in a queue and replays them in order, once per BeginFrame call,
 * into key sets, a mouse position and a touch list. The injecting methods change none of that
 * state themselves, so everything read between two BeginFrame calls agrees. Input's static
 * functions hold no state of their own and forward to the InputState of the current Engine.
 */
#include "platform/engine/Input.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "platform/engine/Engine.h"

namespace engine {

void InputState::PressKey(KeyCode key) { queued_.push_back({EventKind::KeyDown, key, 0, {}}); }
void InputState::ReleaseKey(KeyCode key) { queued_.push_back({EventKind::KeyUp, key, 0, {}}); }
void InputState::SetMousePosition(Vector2 position) { queued_.push_back({EventKind::Mouse, KeyCode::None, 0, position}); }
void InputState::TouchDown(int fingerId, Vector2 position) {
  queued_.push_back({EventKind::TouchDown, KeyCode::None, fingerId, position});
}
void InputState::TouchMove(int fingerId, Vector2 position) {
  queued_.push_back({EventKind::TouchMove, KeyCode::None, fingerId, position});
}
void InputState::TouchUp(int fingerId, Vector2 position) {
  queued_.push_back({EventKind::TouchUp, KeyCode::None, fingerId, position});
}
void InputState::TouchCancel(int fingerId) { queued_.push_back({EventKind::TouchCancel, KeyCode::None, fingerId, {}}); }

// The pointer aims into touches_, so use it before the next push_back or erase can move the
// elements.
Touch* InputState::FindTouch(int fingerId) noexcept {
  for (Touch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

void InputState::BeginFrame() {
  down_.clear();
  up_.clear();
  // Finished touches go before the replay: they have been readable for one frame, and a leftover
  // entry would make FindTouch match and so block a new TouchDown with the same finger id.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  std::vector<Vector2> previous;
  for (Touch& t : touches_) {
    previous.push_back(t.position);
    t.phase = TouchPhase::Stationary;
  }
  // The replay below only appends to touches_, so indexes under held still line up with previous.
  const std::size_t held = touches_.size();
  for (const Event& e : queued_) {
    switch (e.kind) {
      case EventKind::KeyDown:
        // insert reports false for a key already held, so repeated presses give one down. A fresh
        // press and its release in the same batch leave the key in both down_ and up_ but not in
        // held_.
        if (held_.insert(e.key).second) down_.insert(e.key);
        break;
      case EventKind::KeyUp:
        if (held_.erase(e.key) > 0) up_.insert(e.key);
        break;
      case EventKind::Mouse:
        mouse_ = e.position;
        break;
      case EventKind::TouchDown:
        if (!FindTouch(e.fingerId)) touches_.push_back({e.fingerId, e.position, {}, TouchPhase::Began});
        break;
      case EventKind::TouchMove:
        if (Touch* t = FindTouch(e.fingerId)) {
          t->position = e.position;
          // Began and Ended survive a later move in the same batch; only the position follows.
          if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
        }
        break;
      case EventKind::TouchUp:
        if (Touch* t = FindTouch(e.fingerId)) {
          t->position = e.position;
          t->phase = TouchPhase::Ended;
        }
        break;
      case EventKind::TouchCancel:
        if (Touch* t = FindTouch(e.fingerId)) t->phase = TouchPhase::Canceled;
        break;
    }
  }
  queued_.clear();
  // Deltas span the whole batch: a touch at x 10 moved to 12 and then 15 gets 5. One that began in
  // this batch has no earlier position and gets zero.
  for (std::size_t i = 0; i < touches_.size(); ++i)
    touches_[i].deltaPosition = i < held ? touches_[i].position - previous[i] : Vector2{};
}

namespace {

const InputState& State() noexcept { return Engine::Current().GetInput(); }
KeyCode MouseKey(int button) noexcept {
  // Relies on Mouse0 to Mouse2 being consecutive; out-of-range buttons are clamped, so 7 reads as
  // Mouse2 and -1 as Mouse0.
  return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + std::clamp(button, 0, 2));
}

// +1 while a key of `plus` is held, -1 for `minus`, 0 for both or neither.
float KeyAxis(std::initializer_list<KeyCode> plus, std::initializer_list<KeyCode> minus) noexcept {
  const auto held = [](std::initializer_list<KeyCode> keys) {
    return std::any_of(keys.begin(), keys.end(), [](KeyCode k) { return State().GetKey(k); });
  };
  return (held(plus) ? 1.0f : 0.0f) - (held(minus) ? 1.0f : 0.0f);
}

}  // namespace

float Input::GetAxis(std::string_view axisName) {
  if (axisName == "Horizontal") return KeyAxis({KeyCode::D, KeyCode::RightArrow}, {KeyCode::A, KeyCode::LeftArrow});
  if (axisName == "Vertical") return KeyAxis({KeyCode::W, KeyCode::UpArrow}, {KeyCode::S, KeyCode::DownArrow});
  spdlog::error("Input axis {} is not set up", axisName);
  return 0.0f;
}

bool Input::GetKey(KeyCode key) noexcept { return State().GetKey(key); }
bool Input::GetKeyDown(KeyCode key) noexcept { return State().GetKeyDown(key); }
bool Input::GetKeyUp(KeyCode key) noexcept { return State().GetKeyUp(key); }
bool Input::GetMouseButton(int button) noexcept { return State().GetKey(MouseKey(button)); }
bool Input::GetMouseButtonDown(int button) noexcept { return State().GetKeyDown(MouseKey(button)); }
bool Input::GetMouseButtonUp(int button) noexcept { return State().GetKeyUp(MouseKey(button)); }
Vector2 Input::MousePosition() noexcept { return State().MousePosition(); }
int Input::TouchCount() noexcept { return static_cast<int>(State().Touches().size()); }
Touch Input::GetTouch(int index) noexcept {
  const auto& touches = State().Touches();
  return index >= 0 && index < static_cast<int>(touches.size()) ? touches[static_cast<std::size_t>(index)] : Touch{};
}

}  // namespace engine
