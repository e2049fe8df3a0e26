/*
 * Gathers the emission modules of an effect's particle systems once in Start and flips them when
 * ChangeEmissionEnable is called. In the wrappers that switch, a request made before Start records
 * the flag but finds no modules to change. A switch first compares one representative module with
 * the request and writes nothing when they already agree. Main systems are looked up by the paths
 * from ReadProperties, unless their references were set beforehand.
 */
#include "presentation/effects/EffectBase.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/PropertyMap.h"

namespace Presentation {
namespace {

using engine::ParticleSystem;

ParticleSystem* SystemAt(const engine::Transform& root, const std::string& path) {
  const engine::Transform* at = path.empty() ? &root : root.Find(path);
  return at ? at->GetGameObject()->GetComponent<ParticleSystem>() : nullptr;
}

// The emission switch of each direct child of `parent` that has a system.
std::vector<ParticleSystem::EmissionModule> ChildModules(const engine::Transform& parent) {
  // Children without a system are skipped, so an index here counts systems, not children: of
  // children A, B, C where B has none, the result is A, C and index 1 is C.
  std::vector<ParticleSystem::EmissionModule> modules;
  for (const engine::Transform* child : parent.Children())
    if (auto* system = child->GetGameObject()->GetComponent<ParticleSystem>())
      modules.push_back(system->Emission());
  return modules;
}

}  // namespace

void SystemEffect::ReadProperties(const engine::PropertyMap& p) {
  effectPath_ = p.GetString("effect", effectPath_);
}

void SystemEffect::Start() {
  if (!effect) effect = SystemAt(*GetTransform(), effectPath_);
  ParticleSystem* system = effect.Get();
  if (system == nullptr) return;
  m_EmissionModule = system->Emission();
  m_ChildEmissionModule = ChildModules(*system->GetTransform());
}

void SystemEffect::ChangeEmissionEnable(bool on) {
  EffectBase::ChangeEmissionEnable(on);
  // The main module decides for the children too: when it already matches, a child in another
  // state is left as it is, and without a main system nothing is switched.
  if (!m_EmissionModule || m_EmissionModule->Enabled() == on) return;
  m_EmissionModule->SetEnabled(on);
  for (auto& module : m_ChildEmissionModule) module.SetEnabled(on);
}

void ChildrenEffect::Start() { m_ChildEmissionModule = ChildModules(*GetTransform()); }

void ChildrenEffect::ChangeEmissionEnable(bool on) {
  EffectBase::ChangeEmissionEnable(on);
  // The second child stands for all of them.
  if (m_ChildEmissionModule.size() < 2 || m_ChildEmissionModule[1].Enabled() == on) return;
  for (auto& module : m_ChildEmissionModule) module.SetEnabled(on);
}

void FlamethrowerPointy::ReadProperties(const engine::PropertyMap& p) {
  paths_[0] = p.GetString("m_Flamethrower1", paths_[0]);
  paths_[1] = p.GetString("m_Flamethrower2", paths_[1]);
}

void FlamethrowerPointy::Start() {
  if (!m_Flamethrower1) m_Flamethrower1 = SystemAt(*GetTransform(), paths_[0]);
  if (!m_Flamethrower2) m_Flamethrower2 = SystemAt(*GetTransform(), paths_[1]);
  ParticleSystem* first = m_Flamethrower1.Get();
  ParticleSystem* second = m_Flamethrower2.Get();
  // Both systems are needed; with one missing, no module is collected from the other.
  if (first == nullptr || second == nullptr) return;
  m_EmissionModule1 = first->Emission();
  m_EmissionModule2 = second->Emission();
  // For each child index of the first system, that child of both.
  const engine::Transform* a = first->GetTransform();
  const engine::Transform* b = second->GetTransform();
  // The result is interleaved: three children on the first and two on the second, each with a
  // system, give a0, b0, a1, b1, a2. Children of the second beyond the first's count are not
  // visited.
  for (int k = 0; k < a->ChildCount(); ++k) {
    for (const engine::Transform* parent : {a, b}) {
      const engine::Transform* child = parent->GetChild(k);
      if (child == nullptr) continue;
      if (auto* system = child->GetGameObject()->GetComponent<ParticleSystem>())
        m_ChildEmissionModule.push_back(system->Emission());
    }
  }
}

}  // namespace Presentation
