#pragma once
// A camera's projection (headless: nothing is rendered; the projection maps world points to the
// screen as an engine's full-screen camera does). The camera looks along its transform's forward
// axis (+z), up is its +y; scale plays no part. Besides the projection a camera keeps what it would
// clear its picture with, which layers it draws and whether it renders a depth texture (state).
#include <cstdint>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"

namespace engine {

enum class CameraClearFlags : std::uint8_t { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };
enum class DepthTextureMode : std::uint8_t { None = 0, Depth = 1, DepthNormals = 2 };

class Camera : public Behaviour {
 public:
  [[nodiscard]] bool Orthographic() const noexcept { return orthographic_; }
  void SetOrthographic(bool value) noexcept { orthographic_ = value; }
  // Vertical field of view in degrees (perspective).
  [[nodiscard]] float FieldOfView() const noexcept { return fieldOfView_; }
  void SetFieldOfView(float degrees) noexcept { fieldOfView_ = degrees; }
  // Half the view's height in world units (orthographic).
  [[nodiscard]] float OrthographicSize() const noexcept { return orthographicSize_; }
  void SetOrthographicSize(float size) noexcept { orthographicSize_ = size; }

  [[nodiscard]] float NearClipPlane() const noexcept { return nearClipPlane_; }
  void SetNearClipPlane(float distance) noexcept { nearClipPlane_ = distance; }
  [[nodiscard]] float FarClipPlane() const noexcept { return farClipPlane_; }
  void SetFarClipPlane(float distance) noexcept { farClipPlane_ = distance; }
  // Width over height of the screen (1 without a screen size).
  [[nodiscard]] static float Aspect() noexcept;

  [[nodiscard]] CameraClearFlags ClearFlags() const noexcept { return clearFlags_; }
  void SetClearFlags(CameraClearFlags flags) noexcept { clearFlags_ = flags; }
  [[nodiscard]] Color BackgroundColor() const noexcept { return background_; }
  void SetBackgroundColor(Color color) noexcept { background_ = color; }
  // Bit n draws layer n.
  [[nodiscard]] int CullingMask() const noexcept { return cullingMask_; }
  void SetCullingMask(int mask) noexcept { cullingMask_ = mask; }
  [[nodiscard]] DepthTextureMode GetDepthTextureMode() const noexcept { return depthTextureMode_; }
  void SetDepthTextureMode(DepthTextureMode mode) noexcept { depthTextureMode_ = mode; }

  // The first enabled camera, active in the hierarchy, on an object tagged "MainCamera"; null when
  // none.
  [[nodiscard]] static Camera* Main();

  // Screen pixels (0, 0 bottom-left) of a world point; z is its distance in front of the camera
  // along the view axis. A perspective camera maps points at its own depth to (0, 0, 0).
  [[nodiscard]] Vector3 WorldToScreenPoint(Vector3 world) const noexcept;
  // The same in viewport units: x and y 0..1 across the view, z the distance in front.
  [[nodiscard]] Vector3 WorldToViewportPoint(Vector3 world) const noexcept;
  // The inverses: the world point at screen pixels (x, y) and z in front of the camera (a
  // perspective camera gives its own position for z 0).
  [[nodiscard]] Vector3 ScreenToWorldPoint(Vector3 screen) const noexcept;
  [[nodiscard]] Vector3 ViewportToWorldPoint(Vector3 viewport) const noexcept;

  // "orthographic", "fieldOfView", "orthographicSize", "nearClipPlane", "farClipPlane",
  // "cullingMask".
  void ReadProperties(const PropertyMap& p) override;

 private:
  bool orthographic_ = false;
  float fieldOfView_ = 60.0f;
  float orthographicSize_ = 5.0f;
  float nearClipPlane_ = 0.3f;
  float farClipPlane_ = 1000.0f;
  CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
  Color background_{0.19f, 0.30f, 0.47f, 0.0f};
  int cullingMask_ = -1;
  DepthTextureMode depthTextureMode_ = DepthTextureMode::None;
};

}  // namespace engine
