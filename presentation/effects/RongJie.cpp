/*
 * Plays a two-phase dissolve by writing a growing timer into material floats. A set-up names its
 * material in msNams, calls Prepare and LoadMaterials, puts the result on the renderer and raises
 * IsEnable. Update then runs on three flags: state lets it work at all, IsEnable selects the first
 * phase and IsEnableSecond the second. Both phases share one timer, which is set back to 0 between
 * them.
 */
#include "presentation/effects/RongJie.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/engine/rendering/SkinnedMeshRenderer.h"

namespace Presentation {
namespace {

using engine::Material;

constexpr const char* kRoleTexture = "_vemik_traditional__default__torso__color";

// The material is copied so that the animated floats and swapped textures are written to this
// effect's own instance and not to the loaded resource.
std::shared_ptr<Material> CopyOf(const std::string& path) {
  auto source = engine::Resources::Load<Material>(path);
  if (!source) {
    spdlog::error("dissolve material \"{}\" not found", path);
    return nullptr;
  }
  return std::make_shared<Material>(source->GetName(), *source);
}

void ResetFloats(Material& m) {
  m.SetFloat("_HighLight", 0);
  m.SetFloat("_determine", 0);
  m.SetFloat("_RimPower", 0);
}

}  // namespace

// Covers the loaded materials and the separately assigned mat. The mask mat1 is left out because
// it takes a different float, written in Update.
template <class F>
void RongJie::ForEachAnimated(F&& f) {
  for (const auto& m : mas)
    if (m) f(*m);
  if (mat) f(*mat);
}

// msNams must be filled before this call, since mas gets one empty slot per name. Index 0 in
// m_Index therefore needs at least one name.
void RongJie::Prepare(engine::Transform* tr) {
  mas.assign(msNams.size(), nullptr);
  m_Index = {0};
  mat1 = CopyOf(kMaskMaterial);
  trans = tr;
  state = true;
  speed = 5;
}

void RongJie::LoadMaterials(const char* folder) {
  for (std::size_t k = 0; k < msNams.size(); ++k) {
    const std::string path = folder + msNams[k];
    spdlog::error("{}", path);  // which dissolve material a set-up loads, for the artists
    mas[k] = CopyOf(path);
  }
}

void RongJie::SetRoleMat(engine::Transform* tr, const std::shared_ptr<Material>& mater) {
  msNams = {kRoleMaterialName};
  Prepare(tr);
  LoadMaterials(kRoleFolder);
  for (const auto& m : mas) {
    // Without a source material the dissolve copy keeps the textures it was loaded with.
    if (!m || !mater) continue;
    m->SetTexture(kRoleTexture, mater->GetTexture("_MainTex"));
    m->SetTexture("_Normal", mater->GetTexture("_BumpMap"));
  }
  auto* renderer = tr ? tr->GetGameObject()->GetComponent<engine::SkinnedMeshRenderer>() : nullptr;
  for (int j : m_Index) {
    const auto& m = mas[static_cast<std::size_t>(j)];
    if (m) ResetFloats(*m);
    if (renderer) renderer->SetSharedMaterials({m, mat1});
  }
  IsEnable = true;
  IsEnableSecond = false;
  timer = 0;
}

void RongJie::SetZuQiuMat(engine::Transform* tr, const std::string& matName) {
  msNams = {matName};
  Prepare(tr);
  LoadMaterials(kFolder);
  engine::Renderer* renderer = nullptr;
  if (tr) {
    renderer = tr->GetGameObject()->GetComponent<engine::MeshRenderer>();
    if (renderer == nullptr) renderer = tr->GetGameObject()->GetComponent<engine::SkinnedMeshRenderer>();
  }
  for (int j : m_Index) {
    const auto& m = mas[static_cast<std::size_t>(j)];
    if (m) ResetFloats(*m);
  }
  // front() exists because msNams was given exactly one name; if that material failed to load, the
  // first slot is set empty and the mask still goes second.
  if (renderer) renderer->SetSharedMaterials({mas.front(), mat1});
  IsEnable = true;
  IsEnableSecond = false;
  timer = 0;
}

// Restarts on the materials already in place, with nothing reloaded. The mask's float is not reset
// here and holds its last value until the second phase writes it.
void RongJie::Recover() {
  ForEachAnimated(ResetFloats);
  IsEnable = true;
  IsEnableSecond = false;
  timer = 0;
}

void RongJie::Update() {
  if (!state) return;
  const float dt = engine::Time::DeltaTime();
  if (IsEnable) {
    // Clamping makes the exact comparison with 1 below reliable. At speed 8 and 0.05 s a frame the
    // timer goes 0.4, 0.8, 1.
    timer = std::min(timer + dt * m_InSpeed, 1.0f);
    ForEachAnimated([this](Material& m) { m.SetFloat("_HighLight", timer); });
    if (timer == 1.0f) {
      IsEnable = false;
      timer = 0;
      ForEachAnimated([](Material& m) { m.SetFloat("_determine", 2); });
      IsEnableSecond = true;
    }
  }
  // This is not an else branch: the second phase takes its first step in the same frame in which
  // the first one ends. At speed 5 and 0.05 s a frame it adds 0.25, reaching 2 after eight steps.
  if (IsEnableSecond) {
    timer = std::min(timer + dt * m_OutSpeed, 2.0f);
    ForEachAnimated([this](Material& m) { m.SetFloat("_RimPower", timer); });
    if (mat1) mat1->SetFloat("_Mask", timer);
    if (timer == 2.0f) IsEnableSecond = false;
  }
}

}  // namespace Presentation
