#pragma once
// Routes pointers to UI elements. Each frame the current EventSystem reads the engine's touches
// (each finger is a pointer, id = finger id) or, with no touch down, the mouse (pointer id -1,
// left button), finds the top-most raycast target under each pointer (highest canvas sorting
// order, then the element drawn last in hierarchy order) and sends, to the first object at or
// above the hit that handles the event:
//   enter / exit   when the element under the pointer changes (each object whose hover changes)
//   down           on press; up on release to the object that took the press
//   click          on release over the object that took the press, unless a drag took over
//   begin drag / drag / end drag   once the pointer moves DragThreshold pixels while pressed
// A press also selects the first object at or above the hit that handles select (none when no
// object does): the object selected before gets deselect, the new one select.
// Hits are the graphics whose rectangle holds the pointer (screen pixels are the world units of
// screen-space canvases; a world-space canvas with an event camera is hit where that camera sees
// the pointer) and whose IsRaycastLocationValid accepts it.
#include <cstdint>
#include <map>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Vector2.h"

namespace ui {

using engine::Ref;
using engine::Vector2;

class Graphic;

// Touches and the mouse's left button are the primary button, the one controls react to.
enum class PointerButton { Left, Right, Middle };

struct PointerEventData {
  int pointerId = -1;
  PointerButton button = PointerButton::Left;
  Vector2 position;       // screen pixels
  Vector2 delta;          // since the last event of this pointer
  Vector2 pressPosition;
  Ref<engine::GameObject> pointerEnter;     // element under the pointer
  Ref<engine::GameObject> pointerPress;     // object that took the press
  Ref<engine::GameObject> rawPointerPress;  // element hit at the press
  Ref<engine::GameObject> pointerDrag;      // object that handles dragging
  bool pressed = false;
  bool dragging = false;
  bool eligibleForClick = false;
};

struct IPointerEnterHandler {
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& data) = 0;
};
struct IPointerExitHandler {
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& data) = 0;
};
struct IPointerDownHandler {
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& data) = 0;
};
struct IPointerUpHandler {
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& data) = 0;
};
struct IPointerClickHandler {
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& data) = 0;
};
struct ISelectHandler {
  virtual ~ISelectHandler() = default;
  virtual void OnSelect(PointerEventData& data) = 0;
};
struct IDeselectHandler {
  virtual ~IDeselectHandler() = default;
  virtual void OnDeselect(PointerEventData& data) = 0;
};
struct IBeginDragHandler {
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};
struct IDragHandler {
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& data) = 0;
};
struct IEndDragHandler {
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& data) = 0;
};

class EventSystem : public engine::Behaviour {
 public:
  // The last enabled EventSystem (null when none).
  [[nodiscard]] static EventSystem* Current() noexcept;
  [[nodiscard]] float DragThreshold() const noexcept { return dragThreshold_; }
  void SetDragThreshold(float pixels) noexcept { dragThreshold_ = pixels; }

  [[nodiscard]] engine::GameObject* CurrentSelectedGameObject() const noexcept { return selected_.Get(); }
  // Deselects the current object and selects `go` (null: nothing), each on the object itself;
  // selecting the selected object again does nothing. A change asked for from inside a select or
  // deselect handler is refused (logged).
  void SetSelectedGameObject(engine::GameObject* go, PointerEventData& data);
  void SetSelectedGameObject(engine::GameObject* go);

  // Every raycast target under a screen point, top-most first.
  [[nodiscard]] static std::vector<Graphic*> RaycastAll(Vector2 screenPoint);
  // Runs every handler of type H on `target`, or on its first ancestor that has one; answers the
  // object that handled it (null when none did).
  template <class H>
  static engine::GameObject* ExecuteHierarchy(engine::GameObject* target, PointerEventData& data,
                                              void (H::*method)(PointerEventData&));
  // Runs every enabled handler of type H on `go` itself.
  template <class H>
  static void Deliver(engine::GameObject& go, PointerEventData& data, void (H::*method)(PointerEventData&));
  // The first object at or above `target` with a handler of type H.
  template <class H>
  [[nodiscard]] static engine::GameObject* GetEventHandler(engine::GameObject* target);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Process(PointerEventData& data, Vector2 position, bool down, bool held, bool up);
  void UpdateHover(PointerEventData& data, engine::GameObject* hit);

  std::map<int, PointerEventData> pointers_;
  float dragThreshold_ = 10.0f;
  Ref<engine::GameObject> selected_;
  bool selecting_ = false;
};

template <class H>
engine::GameObject* EventSystem::GetEventHandler(engine::GameObject* target) {
  for (engine::Transform* t = target ? target->GetTransform() : nullptr; t; t = t->Parent()) {
    for (const auto& c : t->GetGameObject()->Components()) {
      auto* b = dynamic_cast<engine::Behaviour*>(c.get());
      if (b && b->IsActiveAndEnabled() && dynamic_cast<H*>(c.get())) return t->GetGameObject();
    }
  }
  return nullptr;
}

template <class H>
engine::GameObject* EventSystem::ExecuteHierarchy(engine::GameObject* target, PointerEventData& data,
                                                  void (H::*method)(PointerEventData&)) {
  engine::GameObject* handler = GetEventHandler<H>(target);
  if (handler) Deliver<H>(*handler, data, method);
  return handler;
}

template <class H>
void EventSystem::Deliver(engine::GameObject& go, PointerEventData& data, void (H::*method)(PointerEventData&)) {
  const Ref<engine::GameObject> keep = &go;
  for (std::size_t i = 0; keep && i < go.Components().size(); ++i) {
    auto* component = go.Components()[i].get();
    auto* b = dynamic_cast<engine::Behaviour*>(component);
    if (auto* h = dynamic_cast<H*>(component); h && b && b->IsActiveAndEnabled()) (h->*method)(data);
  }
}

}  // namespace ui
