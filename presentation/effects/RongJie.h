#pragma once
// The dissolve-in of a hero or the ball: a set-up puts a dissolve material and a mask material on
// the object's renderer, then every frame animates them in two phases:
//   phase 1  timer 0..1 at m_InSpeed a second, written to "_HighLight"; at 1 "_determine" = 2
//   phase 2  timer 0..2 at m_OutSpeed a second, written to "_RimPower" (and "_Mask" of the mask)
// then idles with the final values. Recover() restarts at phase 1. Materials that did not load are
// skipped everywhere. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/rendering/Material.h"

namespace Presentation {

class RongJie : public engine::Behaviour {
 public:
  static constexpr const char* kMaskMaterial =
      "RongJie/SelectRoleEffect/SelectRoleEffect/Quad/SelectRole_Quad";
  static constexpr const char* kRoleFolder = "RongJie/role/";
  static constexpr const char* kFolder = "RongJie/";
  static constexpr const char* kRoleMaterialName = "rongJie";

  std::vector<std::shared_ptr<engine::Material>> mas;
  std::shared_ptr<engine::Material> mat;
  float num = 10;
  std::vector<std::string> msNams;
  std::vector<int> m_Index;
  float speed = 0;
  bool state = false;
  engine::Ref<engine::Transform> trans;
  std::string strs;
  float timer = 0;
  float m_InSpeed = 8;
  float m_OutSpeed = 5;
  bool IsEnable = false;
  bool IsEnableSecond = false;
  std::shared_ptr<engine::Material> mat1;

  // A hero whose current material is `mater`: the dissolve material takes its colour and normal
  // textures; the skinned mesh renderer of `tr` gets [dissolve, mask].
  void SetRoleMat(engine::Transform* tr, const std::shared_ptr<engine::Material>& mater);
  // Another object (the ball) with the dissolve material "RongJie/" + matName on its mesh renderer
  // (else its skinned mesh renderer).
  void SetZuQiuMat(engine::Transform* tr, const std::string& matName);
  void Recover();

 protected:
  void Update() override;

 private:
  // Loads the materials named in msNams under `folder` (copies; missing ones stay empty).
  void LoadMaterials(const char* folder);
  void Prepare(engine::Transform* tr);
  template <class F>
  void ForEachAnimated(F&& f);
};

}  // namespace Presentation
