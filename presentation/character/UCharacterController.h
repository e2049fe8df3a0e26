#pragma once
// One assembled character: a skeleton object from a template carrying the merged skinned mesh of its
// parts, and the names of its parts. Templates are built-in resources: "RoleMesh/<folder>/<name>",
// the folder being the skeleton name at creation and the `path` argument when parts change.
//
// Male layout (Role_ fields): body, hair, headband, legs, shoes, torso, plus "head" on the skeleton
// "Role1" only; equipment indices 0..5 in that order. Female layout (Woman_ fields): skinned body,
// clothes, head, pants, shoes, socks and eyes; hair, back piece and hat are separate objects on the
// skeleton's anchors (GetSkinChild); equipment indices 0 back, 1 body, 2 clothes, 3 hair, 4 head,
// 5 pants, 6 shoes, 7 socks. A part without a template is left out, at creation as on rebuild.
// Main thread only.
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/rendering/SkinnedMeshRenderer.h"

namespace Presentation {

class UCharacterController {
 public:
  static constexpr const char* kRoot = "RoleMesh/";
  static constexpr const char* kChildHolder = "RoleMesh/RoleChild/RoleChildPrefab";

  // Male layout.
  UCharacterController(const std::string& skeleton, const std::string& body, const std::string& hair,
                       const std::string& headband, const std::string& legs, const std::string& shoes,
                       const std::string& torso, bool combine);
  // Female layout; bare default names ("back", "clothes", ...) become their first variant ("back1").
  UCharacterController(const std::string& skeleton, const std::string& back, const std::string& body,
                       const std::string& clothes, const std::string& hair, const std::string& head,
                       const std::string& pants, const std::string& shoes, const std::string& socks,
                       bool combine, const std::string& eyes, const std::string& hat);

  engine::Ref<engine::GameObject> Instance;
  int m_MeshCount = 6;
  std::string Role_Skeleton, Role_Body, Role_Head, Role_Hair, Role_Headband, Role_Legs, Role_Shoes,
      Role_Torso;
  int m_WomanMeshCount = 8;
  std::string Woman_Skeleton, Woman_Back, Woman_Body, Woman_Clothes, Woman_Hair, Woman_Head, Woman_Pants,
      Woman_Shoes, Woman_Socks, Woman_Eyes, Woman_Hat;
  int AllSkinLength = 7;

  void ChangeEquipments(const std::string& path, int index, const std::string& equipment, bool combine);
  void ChangeLegsEquipment(const std::string& path, const std::string& equipment, bool combine) {
    ChangeEquipments(path, 3, equipment, combine);
  }
  void ChangeShoesEquipment(const std::string& path, const std::string& equipment, bool combine) {
    ChangeEquipments(path, 4, equipment, combine);
  }
  void ChangeTorsoEquipment(const std::string& path, const std::string& equipment, bool combine) {
    ChangeEquipments(path, 5, equipment, combine);
  }

  // A missing template for `equipment` shows the scripts' tip (UITipTextCtrl.CreateTip) and keeps
  // the mesh; the slot keeps the new name either way.
  void ChangeWomanEquipments(const std::string& path, int index, const std::string& equipment, bool combine);
  void WomanChangeBackEquipments(const std::string& path, const std::string& e, bool c) {
    ChangeWomanEquipments(path, 0, e, c);
  }
  void WomanChangeClothesEquipments(const std::string& path, const std::string& e, bool c) {
    ChangeWomanEquipments(path, 2, e, c);
  }
  void WomanChangeHairEquipments(const std::string& path, const std::string& e, bool c) {
    ChangeWomanEquipments(path, 3, e, c);
  }
  void WomanChangePantsEquipments(const std::string& path, const std::string& e, bool c) {
    ChangeWomanEquipments(path, 5, e, c);
  }
  void WomanChangeShoesEquipments(const std::string& path, const std::string& e, bool c) {
    ChangeWomanEquipments(path, 6, e, c);
  }
  void WomanChangeSocksEquipments(const std::string& path, const std::string& e, bool c) {
    ChangeWomanEquipments(path, 7, e, c);
  }

 private:
  [[nodiscard]] std::vector<const std::string*> MaleParts() const;
  [[nodiscard]] std::vector<const std::string*> FemaleParts() const;
  // Copies the parts' templates found in `folder`, combines them onto the skeleton and destroys the
  // copies (at once, or at the end of the frame).
  void Rebuild(const std::string& folder, const std::vector<const std::string*>& parts, bool combine,
               bool immediately);
};

}  // namespace Presentation
