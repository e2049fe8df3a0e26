/*
 * Connects the lobby's classes to two separate name tables: the script state, filled by three
 * binding steps, and the engine's component types, filled by one long list of registrations. The
 * first makes members callable from scripts; the second lets a component be found by name, as
 * Util::Get does. Neither function calls the other, and both lists are kept by hand, so a new
 * component that scripts should use needs an entry in each.
 */
#include "lobby/bindings/LobbyBindings.h"

#include "lobby/bindings/WidgetBinding.h"
#include "lobby/components/EZComponentTypes.h"
#include "lobby/views/CardTurnOver.h"
#include "lobby/views/CenterOnChild.h"
#include "lobby/views/EmailPrefab.h"
#include "lobby/views/FirendPrefab.h"
#include "lobby/views/FriendTiles.h"
#include "lobby/views/HelpUIResponse.h"
#include "lobby/views/HeroSelection.h"
#include "lobby/views/ItemCells.h"
#include "lobby/views/PlayerHeadPrefab.h"
#include "lobby/views/PlayerInfoPrefab.h"
#include "lobby/views/PlayerMove.h"
#include "lobby/views/RecordJinqiuScripts.h"
#include "lobby/views/RoleCtrl.h"
#include "lobby/views/ServerPrefab.h"
#include "lobby/views/ShopAnimator.h"
#include "lobby/views/ShopFootBall.h"
#include "lobby/views/Shop_itemPrefab.h"
#include "lobby/views/StallPrefab.h"
#include "lobby/views/TagStatePrefab.h"
#include "lobby/views/TitleCells.h"
#include "lobby/views/TreasureBoxScript.h"
#include "lobby/views/UICurrencyCollect.h"
#include "lobby/views/UIOpenRoomConfigManager.h"
#include "lobby/widgets/BtnScalScripts.h"
#include "lobby/widgets/ButtonScaleScripts.h"
#include "lobby/widgets/DropdownItem.h"
#include "lobby/widgets/RefreshContent.h"
#include "lobby/widgets/SetTweenScripts.h"
#include "lobby/widgets/UIAdaptiveFit.h"
#include "lobby/widgets/UIButton.h"
#include "lobby/widgets/UIButtonScale.h"
#include "lobby/widgets/UICompatibility.h"
#include "lobby/widgets/UIDropdown.h"
#include "lobby/widgets/UIVideoImage.h"
#include "platform/engine/ComponentTypes.h"

namespace Lobby {

// Runs the three groups in a fixed order on the same state, widgets first. A new group of script
// classes needs its own call here, or scripts will not know its names.
void BindLobbyScriptClasses(::lua::LuaState& state) {
  BindWidgetClasses(state);
  BindViewClasses(state);
  BindHeroDisplayClasses(state);
}

void RegisterLobbyComponentTypes() {
  // The UI component library registers its own types, so they are not repeated in the list below.
  EZComponent::RegisterComponentTypes();
  using engine::ComponentTypes;
  // Widgets.
  ComponentTypes::Register<UIButton>("UIButton");
  ComponentTypes::Register<BtnScalScripts>("BtnScalScripts");
  ComponentTypes::Register<ButtonScaleScripts>("ButtonScaleScripts");
  // This widget lives in Corvane::UI, but its registered name carries no namespace. Names
  // therefore have to be unique across namespaces.
  ComponentTypes::Register<Corvane::UI::UIButtonScale>("UIButtonScale");
  ComponentTypes::Register<UIDropdown>("UIDropdown");
  ComponentTypes::Register<DropdownItem>("DropdownItem");
  ComponentTypes::Register<SetTweenScripts>("SetTweenScripts");
  ComponentTypes::Register<UIAdaptiveFit>("UIAdaptiveFit");
  ComponentTypes::Register<RefreshContent>("RefreshContent");
  ComponentTypes::Register<UIVideoImage>("UIVideoImage");
  ComponentTypes::Register<UICompatibility>("UICompatibility");
  // Views.
  ComponentTypes::Register<FirendPrefab>("FirendPrefab");
  // Each string repeats the class name exactly, odd spellings included. Nothing ties the two
  // together, so renaming a class leaves the old string in place, and changing the string breaks
  // look-ups by the old name.
  ComponentTypes::Register<FriendHeadPrefab>("FriendHeadPrefab");
  ComponentTypes::Register<FriendAddYouPrefab>("FriendAddYouPrefab");
  ComponentTypes::Register<YouAddFriendPrefab>("YouAddFriendPrefab");
  ComponentTypes::Register<FriendStatusInfoPrefab>("FriendStatusInfoPrefab");
  ComponentTypes::Register<PlayerHeadPrefab>("PlayerHeadPrefab");
  ComponentTypes::Register<PlayerInfoPrefab>("PlayerInfoPrefab");
  ComponentTypes::Register<EmailPrefab>("EmailPrefab");
  ComponentTypes::Register<RewardItemPrefab>("RewardItemPrefab");
  ComponentTypes::Register<ItemPrefab>("ItemPrefab");
  ComponentTypes::Register<DesignationPrefab>("DesignationPrefab");
  ComponentTypes::Register<TittlePrefab>("TittlePrefab");
  ComponentTypes::Register<UITalentPrefab>("UITalentPrefab");
  ComponentTypes::Register<RecordJinqiuScripts>("RecordJinqiuScripts");
  ComponentTypes::Register<ServerPrefab>("ServerPrefab");
  ComponentTypes::Register<StallPrefab>("StallPrefab");
  ComponentTypes::Register<Shop_itemPrefab>("Shop_itemPrefab");
  ComponentTypes::Register<TagStatePrefab>("TagStatePrefab");
  // Registered as a component, though BindViewClasses and BindHeroDisplayClasses give it no script
  // class; the same holds for RoleRoate, HelpUIResponse and PlayerMove. Being in one table does
  // not imply being in the other.
  ComponentTypes::Register<ShopFootBall>("ShopFootBall");
  ComponentTypes::Register<CenterOnChild>("CenterOnChild");
  ComponentTypes::Register<SelectRoleHead>("SelectRoleHead");
  ComponentTypes::Register<SelectRolePrefab>("SelectRolePrefab");
  ComponentTypes::Register<RoleDataHead>("RoleDataHead");
  ComponentTypes::Register<RoleRoate>("RoleRoate");
  ComponentTypes::Register<UIOpenRoomConfigManager>("UIOpenRoomConfigManager");
  ComponentTypes::Register<HelpUIResponse>("HelpUIResponse");
  // The hero display and the shop's animated pieces.
  ComponentTypes::Register<RoleCtrl>("RoleCtrl");
  // Only components belong in this list. RoleFSMMgr, which scripts create through its own New, is
  // bound as a script class but has no entry here.
  ComponentTypes::Register<ShopAnimator>("ShopAnimator");
  ComponentTypes::Register<TreasureBoxScript>("TreasureBoxScript");
  ComponentTypes::Register<CardTurnOver>("CardTurnOver");
  ComponentTypes::Register<UICurrencyCollect>("UICurrencyCollect");
  ComponentTypes::Register<PlayerMove>("PlayerMove");
}

}  // namespace Lobby
