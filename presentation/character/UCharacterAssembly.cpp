/*
 * Builds characters and registers each one under a running number before handing it back. Both
 * generating methods construct the controller, which assembles its objects at once, and pass it
 * through Keep.
 */
#include "presentation/character/UCharacterAssembly.h"

#include "platform/engine/GameObject.h"

namespace Presentation {

UCharacterAssembly* UCharacterAssembly::Of(Corvane::UCharacterManager* manager) {
  if (manager == nullptr) return nullptr;
  // Looking for an existing component first keeps one registry per manager object, so the
  // numbering does not restart.
  if (auto* found = manager->GetComponent<UCharacterAssembly>()) return found;
  return manager->GetGameObject()->AddComponent<UCharacterAssembly>();
}

std::shared_ptr<UCharacterController> UCharacterAssembly::Keep(
    std::shared_ptr<UCharacterController> character) {
  // Keys run 0, 1, 2 and so on. The map shares ownership, so a character outlives the caller's
  // pointer.
  characterDic[characterIndex++] = character;
  return character;
}

std::shared_ptr<UCharacterController> UCharacterAssembly::Generatecharacter(
    const std::string& skeleton, const std::string& body, const std::string& hair,
    const std::string& headband, const std::string& legs, const std::string& shoes, const std::string& torso,
    bool combine) {
  return Keep(
      std::make_shared<UCharacterController>(skeleton, body, hair, headband, legs, shoes, torso, combine));
}

std::shared_ptr<UCharacterController> UCharacterAssembly::GenerateWomanCharacter(
    const std::string& skeleton, const std::string& back, const std::string& body, const std::string& clothes,
    const std::string& hair, const std::string& head, const std::string& pants, const std::string& shoes,
    const std::string& socks, bool combine) {
  return Keep(std::make_shared<UCharacterController>(skeleton, back, body, clothes, hair, head, pants, shoes,
                                                     socks, combine, "eye", "hat1"));
}

}  // namespace Presentation
