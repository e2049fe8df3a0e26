// Base's facade access and message registration, and View (Base's typed manager getters are in
// startup/BaseManagers.cpp).
#include "framework/facade/Base.h"

#include "framework/facade/AppFacade.h"
#include "framework/facade/Controller.h"

namespace Corvane {

AppFacade& Base::GetFacade() { return AppFacade::Instance(); }

void Base::RegisterMessage(IView* view, const std::vector<std::string>& names) {
  if (!names.empty()) Controller::Instance().RegisterViewCommand(view, names);
}

void Base::RemoveMessage(IView* view, const std::vector<std::string>& names) {
  if (!names.empty()) Controller::Instance().RemoveViewCommand(view, names);
}

View::~View() { Controller::Instance().ForgetView(this); }

}  // namespace Corvane
