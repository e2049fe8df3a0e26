#pragma once
// What the framework's character manager (UCharacterManager) keeps of the characters it built for
// the scripts: the combiner, the key of the next character and every character by key, in creation
// order (never removed). It lives on the manager's object, made on first use. Main thread only.
#include <map>
#include <memory>

#include "framework/character/UCharacterManager.h"
#include "presentation/character/UCharacterController.h"
#include "presentation/character/UCombineSkinnedMgr.h"

namespace Presentation {

class UCharacterAssembly : public engine::Behaviour {
 public:
  // The manager's assembly (made on first use); null without a manager.
  [[nodiscard]] static UCharacterAssembly* Of(Corvane::UCharacterManager* manager);

  UCombineSkinnedMgr skinnedMgr;
  int characterIndex = 0;
  std::map<int, std::shared_ptr<UCharacterController>> characterDic;

  std::shared_ptr<UCharacterController> Generatecharacter(const std::string& skeleton,
                                                          const std::string& body, const std::string& hair,
                                                          const std::string& headband,
                                                          const std::string& legs, const std::string& shoes,
                                                          const std::string& torso, bool combine);
  // Eyes "eye", hat "hat1".
  std::shared_ptr<UCharacterController> GenerateWomanCharacter(
      const std::string& skeleton, const std::string& back, const std::string& body,
      const std::string& clothes, const std::string& hair, const std::string& head, const std::string& pants,
      const std::string& shoes, const std::string& socks, bool combine);
  void Removecharacter(const UCharacterController* /*character*/) {}

 private:
  std::shared_ptr<UCharacterController> Keep(std::shared_ptr<UCharacterController> character);
};

}  // namespace Presentation
