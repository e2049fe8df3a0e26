#pragma once
// Root of a UI tree. A root overlay (or camera) canvas covers the screen: each frame (and when
// enabled) it sizes its RectTransform to the screen divided by its scale factor and places it so
// that world units are screen pixels. Nested canvases only add their sorting order.
// CanvasScaler sets the scale factor from a reference resolution.
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace ui {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public engine::Behaviour {
 public:
  [[nodiscard]] RenderMode GetRenderMode() const noexcept { return renderMode_; }
  void SetRenderMode(RenderMode mode) noexcept { renderMode_ = mode; }
  // Higher orders are on top; ties go by hierarchy order.
  [[nodiscard]] int SortingOrder() const noexcept { return sortingOrder_; }
  void SetSortingOrder(int order) noexcept { sortingOrder_ = order; }
  // Nested canvases use their own SortingOrder only with this set.
  void SetOverrideSorting(bool value) noexcept { overrideSorting_ = value; }
  // The camera of a camera or world canvas (unused by an overlay canvas).
  [[nodiscard]] engine::Camera* WorldCamera() const noexcept { return worldCamera_.Get(); }
  void SetWorldCamera(engine::Camera* camera) noexcept { worldCamera_ = camera; }
  // The camera pointer positions go through: the root canvas's world camera, none for an overlay
  // root canvas.
  [[nodiscard]] engine::Camera* EventCamera() const noexcept;
  [[nodiscard]] float ScaleFactor() const noexcept { return scaleFactor_; }
  void SetScaleFactor(float factor);
  [[nodiscard]] bool IsRootCanvas() const noexcept;
  // Order of this canvas among all canvases for hit testing: its own order, else its parent's.
  [[nodiscard]] int EffectiveSortingOrder() const noexcept;
  // Fits a root screen canvas to the screen now.
  void FitToScreen();
  // "renderMode" (0 overlay, 1 camera, 2 world), "sortingOrder", "overrideSorting".
  void ReadProperties(const engine::PropertyMap& p) override;

  // Brings the layout of every enabled canvas up to date now, as drawing would: the queued layout
  // rebuilds run, then a full rebuild of each root canvas's tree (its layout groups place their
  // children at once instead of in the next late update).
  static void ForceUpdateCanvases();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override { FitToScreen(); }

 private:
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
  float scaleFactor_ = 1.0f;
  engine::Ref<engine::Camera> worldCamera_;
};

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScaler : public engine::Behaviour {
 public:
  [[nodiscard]] ScaleMode GetScaleMode() const noexcept { return mode_; }
  void SetScaleMode(ScaleMode mode) noexcept { mode_ = mode; }
  [[nodiscard]] Vector2 ReferenceResolution() const noexcept { return reference_; }
  void SetReferenceResolution(Vector2 r) noexcept { reference_ = r; }
  // 0: match the width, 1: match the height, between: a logarithmic blend.
  [[nodiscard]] float MatchWidthOrHeight() const noexcept { return match_; }
  void SetMatchWidthOrHeight(float m) noexcept { match_ = m; }
  [[nodiscard]] float ConstantScaleFactor() const noexcept { return constantScale_; }
  void SetConstantScaleFactor(float f) noexcept { constantScale_ = f; }
  // Sets the canvas scale factor for the current screen.
  void Apply();
  // "scaleMode" (0 constant, 1 with screen size), "referenceResolution", "matchWidthOrHeight",
  // "scaleFactor".
  void ReadProperties(const engine::PropertyMap& p) override;

 protected:
  void OnEnable() override { Apply(); }
  void Update() override { Apply(); }

 private:
  ScaleMode mode_ = ScaleMode::ConstantPixelSize;
  Vector2 reference_{800, 600};
  float match_ = 0.0f;
  float constantScale_ = 1.0f;
};

}  // namespace ui
