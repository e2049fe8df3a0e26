/*
 * Fits root screen canvases to the screen and resolves sorting order and event camera through the
 * canvases above. Enabling a canvas, SetScaleFactor and the per-frame Update all end in
 * FitToScreen, which rewrites the rectangle from the screen size and scaleFactor_.
 * CanvasScaler::Apply computes that factor and passes it to the canvas it finds through
 * GetComponent. Enabled canvases register in one shared list, which ForceUpdateCanvases walks to
 * rebuild root layouts.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/Screen.h"
#include "platform/ui/LayoutRebuilder.h"

namespace ui {
namespace {

// Enabled canvases in the order they were enabled.
std::vector<Canvas*>& EnabledCanvases() {
  static std::vector<Canvas*> canvases;
  return canvases;
}

}  // namespace

void Canvas::OnEnable() {
  EnabledCanvases().push_back(this);
  FitToScreen();
}

void Canvas::OnDisable() { std::erase(EnabledCanvases(), this); }

void Canvas::ForceUpdateCanvases() {
  LayoutRebuilder::RebuildPending();
  // Copied: a layout pass may enable or disable canvases.
  const std::vector<Canvas*> canvases = EnabledCanvases();
  for (Canvas* canvas : canvases) {
    auto* rect = dynamic_cast<RectTransform*>(canvas->GetTransform());
    if (rect != nullptr && canvas->IsRootCanvas()) LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
  }
}

void Canvas::SetScaleFactor(float factor) {
  // The floor keeps FitToScreen from dividing by zero: a factor of 0 or -2 is stored as 0.0001.
  scaleFactor_ = std::max(factor, 1e-4f);
  FitToScreen();
}

bool Canvas::IsRootCanvas() const noexcept {
  const engine::Transform* parent = GetTransform()->Parent();
  return !parent || !parent->GetGameObject()->GetComponentInParent<Canvas>();
}

int Canvas::EffectiveSortingOrder() const noexcept {
  if (IsRootCanvas() || overrideSorting_) return sortingOrder_;
  // Not being a root means a canvas exists above, so the lookup needs no null check. The recursion
  // stops at the first overriding or root canvas.
  return GetTransform()->Parent()->GetGameObject()->GetComponentInParent<Canvas>()->EffectiveSortingOrder();
}

engine::Camera* Canvas::EventCamera() const noexcept {
  const Canvas* root = this;
  while (!root->IsRootCanvas()) root = root->GetTransform()->Parent()->GetGameObject()->GetComponentInParent<Canvas>();
  return root->renderMode_ == RenderMode::ScreenSpaceOverlay ? nullptr : root->WorldCamera();
}

void Canvas::FitToScreen() {
  if (renderMode_ == RenderMode::WorldSpace || !IsRootCanvas()) return;
  auto* rect = dynamic_cast<RectTransform*>(GetTransform());
  if (!rect) return;
  const auto width = static_cast<float>(engine::Screen::Width());
  const auto height = static_cast<float>(engine::Screen::Height());
  rect->SetAnchors({0, 0}, {0, 0});
  rect->SetPivot({0.5f, 0.5f});
  // With a 1920x1080 screen and factor 2 the size is 960x540; the local scale of 2 brings it back
  // to 1920x1080, centred on (960, 540).
  rect->SetSizeDelta({width / scaleFactor_, height / scaleFactor_});
  rect->SetLocalScale({scaleFactor_, scaleFactor_, scaleFactor_});
  rect->SetPosition({width * 0.5f, height * 0.5f, 0.0f});
}

void Canvas::ReadProperties(const engine::PropertyMap& p) {
  renderMode_ = static_cast<RenderMode>(std::clamp(p.GetInt("renderMode", static_cast<int>(renderMode_)), 0, 2));
  sortingOrder_ = p.GetInt("sortingOrder", sortingOrder_);
  overrideSorting_ = p.GetBool("overrideSorting", overrideSorting_);
}

void CanvasScaler::ReadProperties(const engine::PropertyMap& p) {
  mode_ = p.GetInt("scaleMode", static_cast<int>(mode_)) == 1 ? ScaleMode::ScaleWithScreenSize : ScaleMode::ConstantPixelSize;
  reference_ = p.GetVector2("referenceResolution", reference_);
  match_ = p.GetFloat("matchWidthOrHeight", match_);
  constantScale_ = p.GetFloat("scaleFactor", constantScale_);
}

void CanvasScaler::Apply() {
  auto* canvas = GetComponent<Canvas>();
  if (!canvas) return;
  if (mode_ == ScaleMode::ConstantPixelSize) {
    canvas->SetScaleFactor(constantScale_);
    return;
  }
  // A 1600x600 screen against an 800x600 reference gives w = 1 and h = 0; a match of 0.5 blends
  // them to 0.5, so the factor is 2^0.5, about 1.41.
  const float w = std::log2(static_cast<float>(engine::Screen::Width()) / reference_.x);
  const float h = std::log2(static_cast<float>(engine::Screen::Height()) / reference_.y);
  canvas->SetScaleFactor(std::pow(2.0f, w + (h - w) * engine::Mathf::Clamp01(match_)));
}

}  // namespace ui
