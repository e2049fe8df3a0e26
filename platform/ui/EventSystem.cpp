/*
 * Turns touches or the mouse into handler calls on game objects. Update hands each pointer to
 * Process together with its entry in pointers_, which carries press, drag and hover state from
 * frame to frame. Process raycasts once, updates hover, then handles press, drag and release in
 * that order, so a press and release seen in the same frame both take effect. Targets are
 * remembered as Ref and looked up again before use, since a handler may destroy objects along the
 * way.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/ui/Graphic.h"

namespace ui {
namespace {

EventSystem* current = nullptr;

// A graphic under the pointer with its sort keys: order is the canvas's effective sorting order,
// index the place of its object in the depth-first walk.
struct Hit {
  Graphic* graphic;
  int order;
  int index;
};

// Screen-space canvases are laid out in pixels; a world-space canvas with an event camera is hit
// where the camera sees the point, on the plane of the rectangle.
Vector2 WorldPointOn(const Canvas& canvas, const RectTransform& rect, Vector2 screen) {
  const engine::Camera* camera = canvas.EventCamera();
  if (camera == nullptr || canvas.GetRenderMode() != RenderMode::WorldSpace) return screen;
  const engine::Transform* eye = camera->GetTransform();
  // Distance from the camera to the rectangle measured along the view direction: an eye at z = -10
  // looking along +z at a rectangle at z = 5 gives 15.
  const float depth = engine::Vector3::Dot(rect.Position() - eye->Position(), eye->Forward());
  const engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, depth});
  return {world.x, world.y};
}

void CollectHits(engine::GameObject& go, Vector2 point, int& index, std::vector<Hit>& hits) {
  // An inactive object ends the walk for its whole subtree.
  if (!go.ActiveInHierarchy()) return;
  for (const auto& c : go.Components()) {
    auto* g = dynamic_cast<Graphic*>(c.get());
    if (!g || !g->IsActiveAndEnabled() || !g->RaycastTarget()) continue;
    Canvas* canvas = g->GetCanvas();
    RectTransform* rect = g->GetRectTransform();
    if (!canvas || !canvas->IsActiveAndEnabled() || !rect || !rect->ContainsWorldPoint(WorldPointOn(*canvas, *rect, point)))
      continue;
    // This check gets the raw screen point and the camera, not the converted point used for the
    // rectangle.
    if (!g->IsRaycastLocationValid(point, canvas->EventCamera())) continue;
    hits.push_back({g, canvas->EffectiveSortingOrder(), index});
  }
  // Raised after the object's own graphics and before its children, so a child or later sibling
  // gets a higher index and wins within the same order. Graphics on one object share an index.
  ++index;
  for (engine::Transform* child : go.GetTransform()->Children()) CollectHits(*child->GetGameObject(), point, index, hits);
}

// The nearest object that is `a` or above it and also `b` or above `b`.
engine::GameObject* CommonRoot(engine::GameObject* a, engine::GameObject* b) {
  // With no object on one side there is nothing in common, so SendToChain runs all the way up to
  // the hierarchy root.
  if (!a || !b) return nullptr;
  for (engine::Transform* t = a->GetTransform(); t; t = t->Parent())
    if (b->GetTransform()->IsChildOf(t)) return t->GetGameObject();
  return nullptr;
}

template <class H>
void SendToChain(engine::GameObject* from, engine::GameObject* stop, PointerEventData& data,
                 void (H::*method)(PointerEventData&)) {
  // The chain is gathered before any handler runs, because a handler may reparent or destroy
  // objects; destroyed ones are then skipped. The stop object itself gets no event.
  std::vector<Ref<engine::GameObject>> chain;
  for (engine::Transform* t = from ? from->GetTransform() : nullptr; t && t->GetGameObject() != stop; t = t->Parent())
    chain.emplace_back(t->GetGameObject());
  for (const auto& ref : chain)
    if (engine::GameObject* go = ref.Get()) EventSystem::Deliver<H>(*go, data, method);
}

}  // namespace

EventSystem* EventSystem::Current() noexcept { return current; }

void EventSystem::OnEnable() { current = this; }

void EventSystem::OnDisable() {
  if (current == this) current = nullptr;
  pointers_.clear();
}

void EventSystem::SetSelectedGameObject(engine::GameObject* go) {
  PointerEventData blank;
  SetSelectedGameObject(go, blank);
}

void EventSystem::SetSelectedGameObject(engine::GameObject* go, PointerEventData& data) {
  if (selecting_) {
    spdlog::error("EventSystem: selecting \"{}\" from inside a select or deselect handler is refused",
                  go ? go->GetName() : std::string("nothing"));
    return;
  }
  if (selected_.Get() == go) return;
  selecting_ = true;
  // Clears selecting_ on every way out, including an exception from a handler; otherwise all later
  // selections would be refused.
  const struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{selecting_};
  if (engine::GameObject* old = selected_.Get()) Deliver<IDeselectHandler>(*old, data, &IDeselectHandler::OnDeselect);
  // Changed between the two deliveries: OnDeselect still sees the old object as selected, OnSelect
  // sees the new one.
  selected_ = go;
  if (go) Deliver<ISelectHandler>(*go, data, &ISelectHandler::OnSelect);
}

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 screenPoint) {
  std::vector<Hit> hits;
  int index = 0;
  // Starts from the roots only, as CollectHits reaches the children itself; starting from each
  // object would report hits repeatedly.
  for (engine::GameObject* go : engine::Engine::Current().AllGameObjects())
    if (!go->GetTransform()->Parent()) CollectHits(*go, screenPoint, index, hits);
  std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    return a.order != b.order ? a.order > b.order : a.index > b.index;
  });
  std::vector<Graphic*> result;
  for (const Hit& h : hits) result.push_back(h.graphic);
  return result;
}

void EventSystem::Update() {
  if (current != this) return;
  const int touches = engine::Input::TouchCount();
  if (touches > 0) {
    for (int i = 0; i < touches; ++i) {
      const engine::Touch t = engine::Input::GetTouch(i);
      const bool ended = t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled;
      PointerEventData& data = pointers_[t.fingerId];
      data.pointerId = t.fingerId;
      Process(data, t.position, t.phase == engine::TouchPhase::Began, !ended, ended);
      // Dropped once the release is processed, so a later touch reusing this finger id starts with
      // fresh state.
      if (ended) pointers_.erase(t.fingerId);
    }
    return;
  }
  PointerEventData& mouse = pointers_[-1];
  mouse.pointerId = -1;
  Process(mouse, engine::Input::MousePosition(), engine::Input::GetMouseButtonDown(0),
          engine::Input::GetMouseButton(0), engine::Input::GetMouseButtonUp(0));
}

void EventSystem::UpdateHover(PointerEventData& data, engine::GameObject* hit) {
  engine::GameObject* old = data.pointerEnter.Get();
  if (old == hit) return;
  // Moving from A/B to A/C has A in common: B gets exit and C gets enter, while A, hovered
  // throughout, gets neither.
  engine::GameObject* common = CommonRoot(old, hit);
  SendToChain<IPointerExitHandler>(old, common, data, &IPointerExitHandler::OnPointerExit);
  data.pointerEnter = hit;
  SendToChain<IPointerEnterHandler>(hit, common, data, &IPointerEnterHandler::OnPointerEnter);
}

void EventSystem::Process(PointerEventData& data, Vector2 position, bool down, bool held, bool up) {
  // Must come before position is overwritten, as it needs the previous one.
  data.delta = position - data.position;
  data.position = position;
  const std::vector<Graphic*> hits = RaycastAll(position);
  engine::GameObject* hit = hits.empty() ? nullptr : hits.front()->GetGameObject();
  UpdateHover(data, hit);

  if (down) {
    data.pressed = true;
    data.eligibleForClick = true;
    data.dragging = false;
    // A finger's first frame has no earlier position to measure from, so the movement is zeroed at
    // the press, which also holds back OnDrag.
    data.delta = {};
    data.pressPosition = position;
    data.rawPointerPress = hit;
    // Selection moves before OnPointerDown, so press handlers already see the new selected object.
    SetSelectedGameObject(GetEventHandler<ISelectHandler>(hit), data);
    engine::GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(hit, data, &IPointerDownHandler::OnPointerDown);
    // When nothing handles the press, the click handler is remembered instead, so an object that
    // only handles clicks can still be clicked.
    data.pointerPress = pressed ? pressed : GetEventHandler<IPointerClickHandler>(hit);
    data.pointerDrag = GetEventHandler<IDragHandler>(hit);
  }

  if (data.pressed && (held || up)) {
    engine::GameObject* drag = data.pointerDrag.Get();
    // Measured in a straight line from the press: at a threshold of 10, moving 6 across and 8 up
    // is enough to start.
    if (drag && !data.dragging && (position - data.pressPosition).Magnitude() >= dragThreshold_) {
      ExecuteHierarchy<IBeginDragHandler>(drag, data, &IBeginDragHandler::OnBeginDrag);
      data.dragging = true;
      // A drag taken by another object ends the press: no click.
      if (data.pointerPress.Get() != drag) {
        ExecuteHierarchy<IPointerUpHandler>(data.pointerPress.Get(), data, &IPointerUpHandler::OnPointerUp);
        data.eligibleForClick = false;
        // Nulled so that the release step below sends no second OnPointerUp. When the dragged
        // object took the press itself, this block is skipped and a click stays possible.
        data.pointerPress = nullptr;
      }
    }
    if (data.dragging && data.pointerDrag && data.delta.SqrMagnitude() > 0.0f)
      ExecuteHierarchy<IDragHandler>(data.pointerDrag.Get(), data, &IDragHandler::OnDrag);
  }

  if (up && data.pressed) {
    ExecuteHierarchy<IPointerUpHandler>(data.pointerPress.Get(), data, &IPointerUpHandler::OnPointerUp);
    // Looked up from the element under the pointer now, not at the press; releasing over a
    // different click handler gives no click.
    engine::GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(hit);
    if (data.eligibleForClick && clickHandler && data.pointerPress.Get() == clickHandler)
      ExecuteHierarchy<IPointerClickHandler>(clickHandler, data, &IPointerClickHandler::OnPointerClick);
    if (data.dragging && data.pointerDrag)
      ExecuteHierarchy<IEndDragHandler>(data.pointerDrag.Get(), data, &IEndDragHandler::OnEndDrag);
    // Reset only after up, click and end drag have run, so those handlers can still read the state
    // of the press.
    data.pressed = false;
    data.dragging = false;
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    data.pointerDrag = nullptr;
    // A lifted finger hovers nothing.
    if (data.pointerId >= 0) UpdateHover(data, nullptr);
  }
}

}  // namespace ui
