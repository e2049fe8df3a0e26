/*
 * Hands the three drag phases to the shop screen's script through CallShop, the one place where
 * the script's name and the fixed argument are set.
 */
#include "lobby/views/ShopFootBall.h"

#include "framework/util/Util.h"

namespace Lobby {
namespace {

void CallShop(std::string_view function) {
  const ::lua::LuaValue args[] = {true};
  (void)Corvane::Util::CallMethod("UIShopCtrl", function, args);
}

}  // namespace

void ShopFootBall::OnBeginDrag(ui::PointerEventData& /*data*/) {
  CallShop("OnBeginDrag");
}

void ShopFootBall::OnDrag(ui::PointerEventData& /*data*/) {
  CallShop("OnDrag");
}

void ShopFootBall::OnEndDrag(ui::PointerEventData& /*data*/) {
  CallShop("OnEndDrag");
}

}  // namespace Lobby
