#pragma once
// Behaviours that end their own object: after a lifetime, or at once.
#include "platform/engine/Component.h"

namespace EZComponent {

// Destroys its own object LifeTime seconds (scaled time) after its first frame; a lifetime of 0 or
// less destroys it at the end of that first frame. The countdown is a step routine of this
// component, so deactivating the object before it runs out cancels it.
class DestroyByTime : public engine::Behaviour {
 public:
  [[nodiscard]] float LifeTime() const noexcept { return m_LifeTime; }
  void SetLifeTime(float seconds) noexcept { m_LifeTime = seconds; }
  // "LifeTime".
  void ReadProperties(const engine::PropertyMap& p) override { m_LifeTime = p.GetFloat("LifeTime", m_LifeTime); }

 protected:
  void Start() override;

 private:
  float m_LifeTime = 1.0f;
};

// Destroys its own object as soon as it exists (at the end of the frame it was created in).
class DestroyOnAwake : public engine::Behaviour {
 protected:
  void Awake() override;
};

}  // namespace EZComponent
