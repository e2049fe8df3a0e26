#pragma once
// Skill effects on a role's effect objects: each wrapper switches the particle emission of its
// systems on request. The base only keeps the last request in `isEnable`.
//
// The family, by what they switch (modules collected at the first frame):
//   own system     Cover, YingZiQianFengEffect, ShootXuLi: one main system and its direct
//                  children's systems, switched when the main one differs from the request
//   own children   ShiXueTieWeiEffect, JueMingZhuiJiEffect, BaiBuChuanYangEffect: the systems on
//                  the object's direct children, switched when the second child's differs (fewer
//                  than two children: nothing is switched)
//   no switch      ChanQiuEffect, FlamethrowerPointy, SpeedLine collect modules but ignore requests,
//                  not even keeping the flag
// Main thread only.
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/rendering/ParticleSystem.h"

namespace Presentation {

class EffectBase : public engine::Behaviour {
 public:
  [[nodiscard]] bool GetIsEnable() const noexcept { return isEnable_; }
  void SetIsEnable(bool value) noexcept { isEnable_ = value; }
  virtual void ChangeEmissionEnable(bool IsEnable) { isEnable_ = IsEnable; }

 private:
  bool isEnable_ = false;
};

// The effects a role's controller holds; the frame-sync role controllers implement it, so the
// cut-scene effect track can switch a role's effects off without knowing them.
class RoleEffectHolder {
 public:
  [[nodiscard]] virtual EffectBase* CurEffect() const = 0;
  [[nodiscard]] virtual EffectBase* CurFireEffect() const = 0;
  // The local player's controller (chosen first when an object carries both kinds).
  [[nodiscard]] virtual bool IsLeadController() const = 0;

 protected:
  ~RoleEffectHolder() = default;
};

// A main system and the systems on the direct children of its object. Each wrapper names the main
// system by its own field (a reference to `effect`).
class SystemEffect : public EffectBase {
 public:
  engine::Ref<engine::ParticleSystem> effect;
  std::optional<engine::ParticleSystem::EmissionModule> m_EmissionModule;
  std::vector<engine::ParticleSystem::EmissionModule> m_ChildEmissionModule;

  void ChangeEmissionEnable(bool on) override;
  // "effect": path below this object of the main system's object (empty: this object).
  void ReadProperties(const engine::PropertyMap& properties) override;

 protected:
  void Start() override;

 private:
  std::string effectPath_;
};

// The systems on this object's direct children.
class ChildrenEffect : public EffectBase {
 public:
  std::vector<engine::ParticleSystem::EmissionModule> m_ChildEmissionModule;
  void ChangeEmissionEnable(bool on) override;

 protected:
  void Start() override;
};

class Cover final : public SystemEffect {
 public:
  engine::Ref<engine::ParticleSystem>& m_CoverEffect = effect;
};
class YingZiQianFengEffect final : public SystemEffect {
 public:
  engine::Ref<engine::ParticleSystem>& m_YingZiChuanShuoEffect = effect;
};
class ShootXuLi final : public SystemEffect {
 public:
  engine::Ref<engine::ParticleSystem>& m_ShootXuLiEffect = effect;
};
class ShiXueTieWeiEffect final : public ChildrenEffect {};
class JueMingZhuiJiEffect final : public ChildrenEffect {};
class BaiBuChuanYangEffect final : public ChildrenEffect {};

// Collect like their kin but never switch.
class ChanQiuEffect final : public SystemEffect {
 public:
  engine::Ref<engine::ParticleSystem>& m_ChanQiuEffect = effect;
  void ChangeEmissionEnable(bool /*on*/) override {}
};
class SpeedLine final : public SystemEffect {
 public:
  engine::Ref<engine::ParticleSystem>& m_SpeedLine = effect;
  void ChangeEmissionEnable(bool /*on*/) override {}
};
class FlamethrowerPointy final : public EffectBase {
 public:
  engine::Ref<engine::ParticleSystem> m_Flamethrower1, m_Flamethrower2;
  std::optional<engine::ParticleSystem::EmissionModule> m_EmissionModule1, m_EmissionModule2;
  std::vector<engine::ParticleSystem::EmissionModule> m_ChildEmissionModule;
  void ChangeEmissionEnable(bool /*on*/) override {}
  // "m_Flamethrower1", "m_Flamethrower2": paths below this object of the two systems.
  void ReadProperties(const engine::PropertyMap& properties) override;

 protected:
  void Start() override;

 private:
  std::string paths_[2];
};

// The child object of a role each wrapper is taken from.
struct EffectChildNames {
  static constexpr const char* Cover = "Cover";
  static constexpr const char* YingZiQianFeng = "TeXiao_YingZiQianFeng";
  static constexpr const char* ShiXueTieWei = "TeXiao_ShiXueTieWei";
  static constexpr const char* JueMingZhuiJi = "TeXiao_JueMingZhuiJi";
  static constexpr const char* BaiBuChuanYang = "TeXiao_BaiBuChuanYang";
  static constexpr const char* ChanQiu = "TeXiao_TongYong_ChanQiu";
  static constexpr const char* Flamethrower = "Bip001/Bip001 Pelvis/Bip001 Spine/FlamethrowerPointy";
  static constexpr const char* ShootXuLi = "TeXiao_SheMenXuLi";
  static constexpr const char* SpeedLine = "TeXiao_Issary_BenPaoRun";
};

}  // namespace Presentation
