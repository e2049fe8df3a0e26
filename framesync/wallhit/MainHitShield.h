#pragma once
// MainHitShield: the visible shield along the pitch's walls. It feeds its material the hit
// position and times every frame ("_mTime", "_HitTime", "_HitPos", in that order); PlayEffect
// writes a hit at once, and only its time (through "_mTime") outlasts that frame, as the next
// frame writes position and hitTime again. Main thread only.
#include "platform/engine/Component.h"
#include "platform/engine/Vector4.h"
#include "platform/engine/rendering/Renderer.h"

namespace FrameSync {

class MainHitShield : public engine::Behaviour {
 public:
  [[nodiscard]] static MainHitShield* instance() noexcept { return instance_; }

  engine::Ref<engine::Renderer> render;
  engine::Vector4 position;  // editor field
  float mTime = 0.0f;        // game time of the last hit
  float hitTime = 3.0f;

  void PlayEffect(engine::Vector4 p, float t);

 protected:
  void Awake() override { instance_ = this; }
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static inline MainHitShield* instance_ = nullptr;
};

}  // namespace FrameSync
