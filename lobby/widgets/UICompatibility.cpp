/*
 * Passes one switch from the scene on to the gesture recogniser, looked up through the facade on
 * every call, so no pointer to the manager or its recogniser is kept here between calls.
 */
#include "lobby/widgets/UICompatibility.h"

#include <spdlog/spdlog.h>

#include "framework/facade/AppFacade.h"
#include "framework/facade/ManagerName.h"
#include "framework/input/InputManager.h"

namespace Lobby {

void UICompatibility::SetCompatibility(bool value) {
  const auto* input = Corvane::AppFacade::Instance().GetManager<Corvane::InputManager>(Corvane::ManagerName::Input);
  gesture::GestureRecognizer* recognizer = input != nullptr ? input->Recognizer() : nullptr;
  if (recognizer == nullptr) {
    spdlog::warn("UICompatibility: there is no gesture recogniser to switch");
    return;
  }
  recognizer->SetUICompatibility(value);
}

}  // namespace Lobby
