#pragma once
// The character-assembly manager; its creation step only makes it the instance. Character assembly
// itself comes with the match presentation.
#include "framework/facade/Base.h"

namespace Corvane {

class UCharacterManager : public Manager {
 public:
  // The manager made last, or null before the first one (or once it has been destroyed).
  [[nodiscard]] static UCharacterManager* Instance() noexcept { return instance.Get(); }

 protected:
  void Awake() override { instance = this; }

 private:
  static inline engine::Ref<UCharacterManager> instance;
};

}  // namespace Corvane
