#pragma once
// Pointer callbacks on an object by event kind, for objects that want pointer events without a
// control of their own. Every entry of the event's kind runs, in the order the entries were added.
#include <vector>

#include "platform/ui/Event.h"
#include "platform/ui/EventSystem.h"

namespace ui {

enum class EventTriggerType { PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick, BeginDrag, Drag, EndDrag };

class EventTrigger : public engine::Behaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
 public:
  struct Entry {
    EventTriggerType eventID = EventTriggerType::PointerClick;
    Event<PointerEventData&> callback;
  };
  std::vector<Entry> triggers;

  void OnPointerEnter(PointerEventData& data) override { Execute(EventTriggerType::PointerEnter, data); }
  void OnPointerExit(PointerEventData& data) override { Execute(EventTriggerType::PointerExit, data); }
  void OnPointerDown(PointerEventData& data) override { Execute(EventTriggerType::PointerDown, data); }
  void OnPointerUp(PointerEventData& data) override { Execute(EventTriggerType::PointerUp, data); }
  void OnPointerClick(PointerEventData& data) override { Execute(EventTriggerType::PointerClick, data); }
  void OnBeginDrag(PointerEventData& data) override { Execute(EventTriggerType::BeginDrag, data); }
  void OnDrag(PointerEventData& data) override { Execute(EventTriggerType::Drag, data); }
  void OnEndDrag(PointerEventData& data) override { Execute(EventTriggerType::EndDrag, data); }

 private:
  void Execute(EventTriggerType type, PointerEventData& data) const {
    // By index: a callback may add entries, which then run from the next event on.
    const std::size_t count = triggers.size();
    for (std::size_t i = 0; i < count && i < triggers.size(); ++i)
      if (triggers[i].eventID == type) triggers[i].callback.Invoke(data);
  }
};

}  // namespace ui
