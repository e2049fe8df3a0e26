#pragma once
// The UI root that survives scene loads. At creation it becomes Instance; when it has a canvas root
// it clears that root's active objects (all depths, the root itself stays) if IsEnable is set, and
// keeps the UI camera and its own object across scene loads. Main thread only.
#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"

namespace Corvane {

class UIFrameWork : public engine::Behaviour {
 public:
  // The latest UIFrameWork created; null once it is destroyed.
  static inline UIFrameWork* Instance = nullptr;

  engine::Ref<engine::Camera> m_Main;        // the UI camera
  engine::Ref<engine::Transform> m_Canvas;  // the UI root
  bool IsEnable = false;                    // clear the root's objects at creation

  // Switches the UI camera to orthographic or perspective projection (logged when there is none).
  void SetGUICameraProjection(bool IsOrthographic);

  // "IsEnable".
  void ReadProperties(const engine::PropertyMap& p) override { IsEnable = p.GetBool("IsEnable", IsEnable); }

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace Corvane
