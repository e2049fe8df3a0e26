#pragma once
// The generic on-screen pad of the match panel: an area with a knob that follows the finger. A drag
// becomes a direction vector in screen pixels (x right, y up, z 0) and a release sets the trigger
// that input polling reads and clears. The geometry expects the pad's rectangle in screen pixels
// (the UI scaled 1:1). Concrete pads derive from JoystickBase<T>, which adds the lookup by the
// class name; JoystickPad holds everything else. Main thread only.
//
// Drag step (while a drag runs): centre = the pad's centre on screen (by its corner), d = pointer -
// centre, distance = |d| clamped to 0..m_maxDis, m_dir = d normalised x distance, knob anchored at
// m_OriginalUIPos + m_dir, then distance = min(distance, m_limitDis). End drag: m_ShootDir = m_dir,
// knob back to (0, 0), m_dir zero, isTrigger set. Disable: both vectors zero, knob back, no trigger.
#include <cstdint>
#include <string_view>

#include <spdlog/spdlog.h>

#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace Match {

// The screen corner a pad is anchored to.
enum class PageCenter : std::int32_t { LeftBottom = 0, RightBottom = 1 };

class JoystickPad : public engine::Behaviour,
                    public ui::IBeginDragHandler,
                    public ui::IDragHandler,
                    public ui::IEndDragHandler {
 public:
  PageCenter m_CurPage = PageCenter::LeftBottom;
  engine::Ref<ui::RectTransform> m_JoyBar;  // the knob
  engine::Ref<engine::Camera> uiCamera;     // of "GUICamera", taken on creation
  float m_limitDis = 0.0f;                  // drag length at which `distance` stops growing
  float m_maxDis = 0.0f;                    // how far the knob moves from its rest position
  engine::Vector3 m_dir;                    // the current drag vector; zero at rest
  engine::Vector3 m_ShootDir;               // the drag vector at the last release
  engine::Ref<ui::RectTransform> m_rect;    // the pad's own rectangle, taken at the first frame
  engine::Vector3 m_OriginalUIPos;          // the knob's anchored position at the first frame
  bool isTrigger = false;                   // set by a release, read and cleared by polling
  float distance = 0.0f;                    // the current drag length, at most m_limitDis
  bool IsCanDrag = false;

  void SetTriggerState(bool state) noexcept { isTrigger = state; }

  void OnBeginDrag(ui::PointerEventData& data) override;
  void OnDrag(ui::PointerEventData& data) override;
  void OnEndDrag(ui::PointerEventData& data) override;

  // "m_CurPage" (0 left, 1 right), "m_maxDis".
  void ReadProperties(const engine::PropertyMap& p) override;

 protected:
  void Awake() override;
  // Takes the rectangle and the knob's rest position; the move pad's limit is half its width.
  void Start() override;
  void OnDisable() override;

  // Where the pad's centre is on screen, in pixels.
  [[nodiscard]] engine::Vector3 Centre() const;
  // The knob's world position (zero without a knob).
  [[nodiscard]] engine::Vector3 KnobWorldPosition() const;
  [[nodiscard]] float HalfWidth() const;
  void PlaceKnob(engine::Vector3 anchored);
};

// T is the concrete pad; Pad the base it builds on (JoystickPad or a family of pads above it).
template <class T, class Pad = JoystickPad>
class JoystickBase : public Pad {
 public:
  // The pad on the scene object named after the class (T::kClassName); null, and an error logged,
  // when there is none.
  [[nodiscard]] static T* Instance() {
    if (!instance_) {
      engine::GameObject* go = engine::GameObject::Find(T::kClassName);
      if (go != nullptr) instance_ = go->GetComponent<T>();
      if (!instance_) spdlog::error("未找到当前名为 '{} '的对象", T::kClassName);
    }
    return instance_.Get();
  }

 private:
  static inline engine::Ref<T> instance_;
};

}  // namespace Match
