#include "platform/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Coroutine.h"
#include "platform/ui/Layout.h"

namespace ui {
namespace {

// One per engine, on a hidden object that survives scene loads: holds the queue and runs it at the
// end of every frame.
class LayoutQueue : public engine::Behaviour {
 public:
  static LayoutQueue& Current() {
    static engine::Ref<LayoutQueue> queue;  // reads null once its engine has gone
    if (!queue) {
      auto* object = engine::GameObject::Create("[Layout]");
      engine::Object::DontDestroyOnLoad(object);
      queue = object->AddComponent<LayoutQueue>();
    }
    return *queue;
  }

  std::vector<engine::Ref<RectTransform>> pending;

 protected:
  void OnEnable() override { StartCoroutine(RebuildAtEndOfFrames()); }

 private:
  static engine::Routine RebuildAtEndOfFrames() {
    for (;;) {
      co_await engine::WaitForEndOfFrame{};
      LayoutRebuilder::RebuildPending();
    }
  }
};

template <class T>
bool HasActive(const RectTransform& rect) {
  for (const auto& c : rect.GetGameObject()->Components())
    if (dynamic_cast<const T*>(c.get()) && TakesPartInLayout(*c)) return true;
  return false;
}

// The layout components of an active subtree as the rebuild finds them: controllers parents first,
// elements children first. One walk serves all four passes.
struct LayoutOrder {
  std::vector<ILayoutController*> controllers;
  std::vector<ILayoutElement*> elements;
};

void Collect(RectTransform& rect, LayoutOrder& order) {
  engine::GameObject& go = *rect.GetGameObject();
  if (!go.ActiveInHierarchy()) return;
  const std::size_t firstElement = order.elements.size();
  for (const auto& c : go.Components()) {
    if (c.get() == &rect) continue;  // the transform takes no part
    auto* controller = dynamic_cast<ILayoutController*>(c.get());
    auto* element = dynamic_cast<ILayoutElement*>(c.get());
    if ((!controller && !element) || !TakesPartInLayout(*c)) continue;
    if (controller) order.controllers.push_back(controller);
    if (element) order.elements.push_back(element);
  }
  // This object's elements go after its children's.
  std::vector<ILayoutElement*> own;
  if (order.elements.size() > firstElement) {
    own.assign(order.elements.begin() + static_cast<std::ptrdiff_t>(firstElement), order.elements.end());
    order.elements.resize(firstElement);
  }
  // By index: the walk must not trip over a hierarchy that changes under it.
  for (std::size_t i = 0; i < rect.Children().size(); ++i)
    if (auto* child = dynamic_cast<RectTransform*>(rect.Children()[i])) Collect(*child, order);
  order.elements.insert(order.elements.end(), own.begin(), own.end());
}

}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
  if (rect.GetGameObject()->IsDestroyPending()) return;  // going away: nothing to lay out
  RectTransform* root = &rect;
  for (auto* parent = dynamic_cast<RectTransform*>(root->Parent()); parent && HasActive<ILayoutGroup>(*parent);
       parent = dynamic_cast<RectTransform*>(parent->Parent()))
    root = parent;
  auto& pending = LayoutQueue::Current().pending;
  if (std::find(pending.begin(), pending.end(), root) == pending.end()) pending.emplace_back(root);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
  LayoutOrder order;
  Collect(root, order);
  for (ILayoutElement* e : order.elements) e->CalculateLayoutInputHorizontal();
  for (ILayoutController* c : order.controllers) c->SetLayoutHorizontal();
  for (ILayoutElement* e : order.elements) e->CalculateLayoutInputVertical();
  for (ILayoutController* c : order.controllers) c->SetLayoutVertical();
}

void LayoutRebuilder::RebuildPending() {
  std::vector<engine::Ref<RectTransform>> batch;
  batch.swap(LayoutQueue::Current().pending);
  for (const engine::Ref<RectTransform>& ref : batch)
    if (RectTransform* root = ref.Get()) ForceRebuildLayoutImmediate(*root);
}

std::size_t LayoutRebuilder::PendingCount() { return LayoutQueue::Current().pending.size(); }

}  // namespace ui
