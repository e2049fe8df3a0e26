// Layout of a 1,000-item grid inside a snapping scroll view, per frame: the grid's two-pass layout
// (collect, size, place 1,000 children) and the scroll view's late update while it glides to a
// page. The baseline is the same frame with nothing to lay out and the view at rest.
#include <benchmark/benchmark.h>

#include "lobby/components/EZGridLayout2D.h"
#include "lobby/components/EZScrollRect.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutRebuilder.h"

namespace {

using engine::Vector2;

constexpr int kItems = 1000;

// A 1000x600 view over a grid of 10 columns by 100 rows of 100x100 items, paged 1 by 100.
struct Scene {
  engine::Engine engine;
  ui::RectTransform* content = nullptr;
  EZComponent::UI::EZGridLayout2D* grid = nullptr;
  EZComponent::UI::EZScrollRect* scroll = nullptr;

  Scene() {
    engine::GameObject* canvas = ui::CreateUIObject("Canvas");
    canvas->AddComponent<ui::Canvas>();
    auto* view = dynamic_cast<ui::RectTransform*>(ui::CreateUIObject("View", canvas->GetTransform())->GetTransform());
    view->SetSizeDelta({1000, 600});
    view->GetGameObject()->AddComponent<ui::Image>();
    scroll = view->GetGameObject()->AddComponent<EZComponent::UI::EZScrollRect>();
    content = dynamic_cast<ui::RectTransform*>(ui::CreateUIObject("Content", view)->GetTransform());
    content->SetAnchors({0.5f, 1}, {0.5f, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({1000, 100.0f * kItems / 10});
    grid = content->GetGameObject()->AddComponent<EZComponent::UI::EZGridLayout2D>();
    grid->SetAxisConstraint(10);
    grid->SetPivot({0.5f, 1});
    for (int i = 0; i < kItems; ++i) {
      auto* item = dynamic_cast<ui::RectTransform*>(ui::CreateUIObject("Item", content)->GetTransform());
      item->SetAnchors({0.5f, 1}, {0.5f, 1});
      item->GetGameObject()->AddComponent<ui::Image>();
    }
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    scroll->SetVerticalCount(100);
    scroll->SetRepositionTime(1e9f);  // a glide that never ends: every frame repositions
    engine.Step(1.0f / 60.0f);
  }
};

void BM_GridInSnappingScrollViewFrame(benchmark::State& state) {
  Scene scene;
  ui::PointerEventData drag;
  scene.scroll->OnBeginDrag(drag);
  scene.scroll->OnEndDrag(drag);  // coasting at rest: the glide starts in the next frame
  for (auto _ : state) {
    ui::LayoutRebuilder::MarkLayoutForRebuild(*scene.content);
    scene.engine.Step(1.0f / 60.0f);
  }
  benchmark::DoNotOptimize(scene.content->GetChild(kItems - 1)->LocalPosition());
  state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_GridInSnappingScrollViewFrame)->Unit(benchmark::kMicrosecond);

void BM_BaselineFrameWithoutLayout(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) scene.engine.Step(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_BaselineFrameWithoutLayout)->Unit(benchmark::kMicrosecond);

// The layout alone, without the rest of the frame.
void BM_GridLayoutPass(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*scene.content);
  state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_GridLayoutPass)->Unit(benchmark::kMicrosecond);

}  // namespace
