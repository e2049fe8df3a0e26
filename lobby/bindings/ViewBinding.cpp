/*
 * Registers the lobby's views as script classes, group by group, with their methods and public
 * fields. Each class is built the same way: a named Class object, a chain that sets the base and
 * adds methods, then Fields on the same object for the properties. The friend tiles share three
 * helper templates that nest, each adding one layer of members and handing the class back.
 * BindViewClasses runs the five groups on one script state. Strings are the names scripts use, so
 * they have to stay as they are even when a C++ member is renamed.
 */
#include "framework/behaviour/UIButtonEvent.h"
#include "lobby/bindings/Fields.h"
#include "lobby/bindings/WidgetBinding.h"
#include "lobby/views/CenterOnChild.h"
#include "lobby/views/EmailPrefab.h"
#include "lobby/views/FirendPrefab.h"
#include "lobby/views/FriendTiles.h"
#include "lobby/views/HeroSelection.h"
#include "lobby/views/ItemCells.h"
#include "lobby/views/PlayerHeadPrefab.h"
#include "lobby/views/PlayerInfoPrefab.h"
#include "lobby/views/RecordJinqiuScripts.h"
#include "lobby/views/ServerPrefab.h"
#include "lobby/views/Shop_itemPrefab.h"
#include "lobby/views/StallPrefab.h"
#include "lobby/views/TagStatePrefab.h"
#include "lobby/views/TitleCells.h"
#include "lobby/views/UIOpenRoomConfigManager.h"

namespace Lobby {
namespace {

using ::lua::Class;

// What every friend-list tile offers beside PlayerBase.
template <class T>
Class<T>& FriendTileMembers(Class<T>& cls) {
  // The word template is needed because the type of cls depends on T; without it the compiler
  // would read the angle bracket as a comparison. The methods are taken from FriendTile, so T has
  // to derive from it as well as from PlayerBase.
  cls.template Base<PlayerBase>()
      .Method("SetPlayerID", &FriendTile::SetPlayerID)
      .Method("SetOnClick", &FriendTile::SetOnClick)
      .Method("SetPlayerIconState", &FriendTile::SetPlayerIconState);
  // Field deduces the class that declares a member separately from the class being bound, so
  // members inherited from FriendTile can be published on each tile.
  Fields(cls, "m_PlayerId", &FriendTile::m_PlayerId, "m_PName", &FriendTile::m_PName);
  // Returning the same reference lets the helpers nest and lets the caller go on with its own
  // methods.
  return cls;
}

// The friend, request and status tiles also keep the hero id.
template <class T>
Class<T>& RoleIdMembers(Class<T>& cls) {
  // A layer of its own, so a tile without a hero id can use FriendTileMembers alone.
  cls.Method("SetRoleId", &FriendTile::SetRoleId);
  Fields(cls, "m_RoleId", &FriendTile::m_RoleId);
  return cls;
}

// For tiles that derive from GradedFriendTile: the grade picture and the operations on the friend
// state. FirendPrefab has methods of the same names but binds its own versions, so an operation
// added here does not reach it.
template <class T>
Class<T>& GradedMembers(Class<T>& cls) {
  cls.Method("SetPlayerGradePic", &GradedFriendTile::SetPlayerGradePic)
      .Method("SetAddFriendState", &GradedFriendTile::SetAddFriendState)
      .Method("SetFriendResult", &GradedFriendTile::SetFriendResult)
      .Method("SetFriend", &GradedFriendTile::SetFriend)
      .Method("SetFuJin", &GradedFriendTile::SetFuJin);
  Fields(cls, "m_PlayerGradePic", &GradedFriendTile::m_PlayerGradePic);
  return cls;
}

// Binds the four friend tiles, the seat tile and the player information panel. The friend tiles
// are composed from the helpers above, each followed by what only that tile offers; the other two
// list their members in full.
void BindPlayerTiles(::lua::LuaState& state) {
  Class<FirendPrefab> firend(state, "FirendPrefab");
  // Nested calls run from the inside out: the members common to friend tiles, then the hero id,
  // then the chain of methods that belong to this tile. The variable remains usable for the Fields
  // call afterwards.
  RoleIdMembers(FriendTileMembers(firend))
      .Method("SetPlayerState", &FirendPrefab::SetPlayerState)
      .Method("SetInviteOnClick", &FirendPrefab::SetInviteOnClick)
      .Method("SetConsentOnClick", &FirendPrefab::SetConsentOnClick)
      .Method("SetRefuseOnClick", &FirendPrefab::SetRefuseOnClick)
      .Method("SetAddOnClick", &FirendPrefab::SetAddOnClick)
      .Method("SetDeleteOnClick", &FirendPrefab::SetDeleteOnClick)
      .Method("SetTipInfo", &FirendPrefab::SetTipInfo)
      .Method("ChangeSp", &FirendPrefab::ChangeSp)
      .Method("SetType", &FirendPrefab::SetType)
      .Method("SetAddFriendState", &FirendPrefab::SetAddFriendState)
      .Method("SetFriendResult", &FirendPrefab::SetFriendResult)
      .Method("SetFriend", &FirendPrefab::SetFriend)
      .Method("SetFuJin", &FirendPrefab::SetFuJin);
  // m_IconBg and m_IconBg1 are two members, as are m_PlayerState and m_FriendState. Each string
  // must stand directly before its own member, since a mix-up between members of the same type
  // still compiles.
  Fields(firend, "m_PlayerState", &FirendPrefab::m_PlayerState, "m_InviteBtn", &FirendPrefab::m_InviteBtn, "m_Consent",
         &FirendPrefab::m_Consent, "m_Refuse", &FirendPrefab::m_Refuse, "m_AddBtn", &FirendPrefab::m_AddBtn,
         "m_DeleteBtn", &FirendPrefab::m_DeleteBtn, "m_TipText", &FirendPrefab::m_TipText, "m_IconBg",
         &FirendPrefab::m_IconBg, "m_IconBg1", &FirendPrefab::m_IconBg1, "m_FriendState", &FirendPrefab::m_FriendState,
         "m_Type", &FirendPrefab::m_Type);

  Class<FriendHeadPrefab> head(state, "FriendHeadPrefab");
  // All three layers apply here, so the tile itself adds just SetPlayerState; SetFriend, SetFuJin
  // and the grade picture come from GradedMembers.
  GradedMembers(RoleIdMembers(FriendTileMembers(head))).Method("SetPlayerState", &FriendHeadPrefab::SetPlayerState);
  Fields(head, "m_PlayerState", &FriendHeadPrefab::m_PlayerState, "m_FriendState", &FriendHeadPrefab::m_FriendState);

  Class<FriendAddYouPrefab> addYou(state, "FriendAddYouPrefab");
  // Same three layers as FriendHeadPrefab, but with handlers for consenting and refusing in place
  // of the player state. Scripts that treat the two alike cannot count on SetPlayerState here.
  GradedMembers(RoleIdMembers(FriendTileMembers(addYou)))
      .Method("SetConsentOnClick", &FriendAddYouPrefab::SetConsentOnClick)
      .Method("SetRefuseOnClick", &FriendAddYouPrefab::SetRefuseOnClick);
  Fields(addYou, "m_Consent", &FriendAddYouPrefab::m_Consent, "m_Refuse", &FriendAddYouPrefab::m_Refuse);

  Class<FriendStatusInfoPrefab> status(state, "FriendStatusInfoPrefab");
  // Leaves out GradedMembers, so SetFriend and SetFuJin are bound from the tile's own class, and
  // scripts find no m_PlayerGradePic, SetAddFriendState or SetFriendResult on it.
  RoleIdMembers(FriendTileMembers(status))
      .Method("SetPlayerState", &FriendStatusInfoPrefab::SetPlayerState)
      .Method("SetFriend", &FriendStatusInfoPrefab::SetFriend)
      .Method("SetFuJin", &FriendStatusInfoPrefab::SetFuJin);
  Fields(status, "m_PlayerState", &FriendStatusInfoPrefab::m_PlayerState, "m_FriendState",
         &FriendStatusInfoPrefab::m_FriendState);

  using H = PlayerHeadPrefab;
  // Rests on PlayerBase directly and uses none of the friend-tile helpers. SetPlayerID and
  // SetRoleId are therefore this class's own functions, and a change to the helpers does not
  // affect them.
  Class<H> seat(state, "PlayerHeadPrefab");
  seat.Base<PlayerBase>()
      .Method("SetParent", &H::SetParent)
      .Method("SetZhiye", &H::SetZhiye)
      .Method("SetMVPShow", &H::SetMVPShow)
      .Method("SetProgress", &H::SetProgress)
      .Method("SetActive", &H::SetActive)
      .Method("SetPlayerID", &H::SetPlayerID)
      .Method("SetTeamIndex", &H::SetTeamIndex)
      .Method("SetTeamFlag", &H::SetTeamFlag)
      .Method("SetLoadingProcess", &H::SetLoadingProcess)
      .Method("SetCurIndex", &H::SetCurIndex)
      .Method("SetShenJia", &H::SetShenJia)
      .Method("SetRoleId", &H::SetRoleId)
      .Method("SetCurState", &H::SetCurState)
      .Method("SetDesc", &H::SetDesc)
      .Method("SetPrepareStatus", &H::SetPrepareStatus)
      .Method("SetRoomOwnerFlag", &H::SetRoomOwnerFlag)
      .Method("SetPlayerNameColor", &H::SetPlayerNameColor)
      .Method("SetClick", &H::SetClick)
      .Method("SetQuality", &H::SetQuality)
      .Method("SetSelectState", &H::SetSelectState)
      .Method("SetIsMyRole", &H::SetIsMyRole)
      .Method("SetAllGray", &H::SetAllGray)
      .Method("SetAllWhite", &H::SetAllWhite)
      .Method("SetTipActive", &H::SetTipActive)
      .Method("SetPrice", &H::SetPrice)
      .Method("SetShangChang", &H::SetShangChang)
      .Method("ShowKickButton", &H::ShowKickButton);
  // m_Quality and m_quality are two different members, and Lua names are case-sensitive, so a
  // script that gets the capital wrong reaches the other property without an error.
  Fields(seat, "m_MVP", &H::m_MVP, "m_ZhunBei", &H::m_ZhunBei, "roomMasterImg", &H::roomMasterImg, "m_ZhiYe",
         &H::m_ZhiYe, "m_XueTiao", &H::m_XueTiao, "m_PlayerId", &H::m_PlayerId, "m_TeamIndex", &H::m_TeamIndex,
         "m_PrepareStatus", &H::m_PrepareStatus, "m_RoomOwnerFlag", &H::m_RoomOwnerFlag, "m_TeamFlag", &H::m_TeamFlag,
         "m_RoomId", &H::m_RoomId, "m_LoadingProcess", &H::m_LoadingProcess, "m_playerName", &H::m_playerName,
         "m_Progress", &H::m_Progress, "m_ProgressImg", &H::m_ProgressImg, "m_Func", &H::m_Func, "m_SelectImg",
         &H::m_SelectImg, "m_Quality", &H::m_Quality, "m_CurIndex", &H::m_CurIndex, "m_quality", &H::m_quality,
         "m_desc", &H::m_desc, "m_ShenJia", &H::m_ShenJia, "m_IsMyRolePlayer", &H::m_IsMyRolePlayer, "m_Bg", &H::m_Bg,
         "m_TipTex", &H::m_TipTex, "m_RoleId", &H::m_RoleId, "m_PriceType", &H::m_PriceType, "m_Price", &H::m_Price,
         "m_CurState", &H::m_CurState, "m_ShangChang", &H::m_ShangChang, "m_Suo", &H::m_Suo, "kickButton",
         &H::kickButton);

  using I = PlayerInfoPrefab;
  // Derives from engine::Behaviour here and not from PlayerBase, unlike the tiles above, so its
  // player id and name setters have to be listed one by one.
  Class<I> info(state, "PlayerInfoPrefab");
  info.Base<engine::Behaviour>()
      .Method("SetPlayerID", &I::SetPlayerID)
      .Method("SetPlayerName", &I::SetPlayerName)
      .Method("SetHeroName", &I::SetHeroName)
      .Method("SetPlayerIcon", &I::SetPlayerIcon)
      .Method("SetFram", &I::SetFram)
      .Method("SetOccupation", &I::SetOccupation)
      .Method("SetOccupationText", &I::SetOccupationText)
      .Method("SetProgress", &I::SetProgress);
  // Members come in near pairs, such as m_Occupation and m_OccupationText, and each has its own
  // property; assigning one leaves the other as it was.
  Fields(info, "m_Frame", &I::m_Frame, "m_HeroIcon", &I::m_HeroIcon, "m_PlayerName", &I::m_PlayerName, "m_HeroName",
         &I::m_HeroName, "m_Progress", &I::m_Progress, "m_Occupation", &I::m_Occupation, "m_OccupationText",
         &I::m_OccupationText, "m_PlayerId", &I::m_PlayerId, "m_LoadingProcess", &I::m_LoadingProcess);
}

// Binds the entries of lists and panels. Each class sits directly on engine::Behaviour and shares
// no helper with the others, so one block can be changed, moved or removed without touching the
// rest.
void BindListItems(::lua::LuaState& state) {
  using E = EmailPrefab;
  // SetState and SetEmailState are separate methods under similar names; scripts have to choose
  // the one they mean.
  Class<E> mail(state, "EmailPrefab");
  mail.Base<engine::Behaviour>()
      .Method("SetEmailIcon", &E::SetEmailIcon)
      .Method("SetPlayerIcon", &E::SetPlayerIcon)
      .Method("SetFirendFrame", &E::SetFirendFrame)
      .Method("SetPlayerName", &E::SetPlayerName)
      .Method("SetEmailTittle", &E::SetEmailTittle)
      .Method("SetTip", &E::SetTip)
      .Method("SetState", &E::SetState)
      .Method("SetBgFunc", &E::SetBgFunc)
      .Method("SetPlayerFunc", &E::SetPlayerFunc)
      .Method("SetEmailState", &E::SetEmailState)
      .Method("ChangeSp", &E::ChangeSp);
  // Properties write straight to the members. Assigning m_IsRead from a script stores the value
  // but calls neither SetEmailState nor ChangeSp, so a script that wants their effects has to call
  // them itself.
  Fields(mail, "m_BgIcon", &E::m_BgIcon, "m_PlayerFrame", &E::m_PlayerFrame, "m_PlayerIcon", &E::m_PlayerIcon,
         "m_PlayerBtn", &E::m_PlayerBtn, "m_BgBtn", &E::m_BgBtn, "m_PlayerName", &E::m_PlayerName, "m_EmailTittle",
         &E::m_EmailTittle, "m_Tip", &E::m_Tip, "m_Emailyidu", &E::m_Emailyidu, "m_EmailId", &E::m_EmailId, "m_IsRead",
         &E::m_IsRead, "m_bg1", &E::m_bg1, "m_bg2", &E::m_bg2, "m_bg3", &E::m_bg3);

  using R = RewardItemPrefab;
  Class<R> reward(state, "RewardItemPrefab");
  reward.Base<engine::Behaviour>()
      .Method("SetQuality", &R::SetQuality)
      .Method("SetItemId", &R::SetItemId)
      .Method("SetItemName", &R::SetItemName)
      .Method("SetItemIcon", &R::SetItemIcon)
      .Method("SetItemCount", &R::SetItemCount);
  // Names ending in Tex stand beside a member without that ending: m_ItemName and m_ItemNameTex,
  // m_ItemCount and m_ItemCountTex. Assigning m_ItemCount does not run SetItemCount, so nothing in
  // this binding carries the new value over to its partner.
  Fields(reward, "m_qualityImg", &R::m_qualityImg, "m_Quality", &R::m_Quality, "m_ItemId", &R::m_ItemId, "m_ItemName",
         &R::m_ItemName, "m_ItemNameTex", &R::m_ItemNameTex, "m_ItemIcon", &R::m_ItemIcon, "m_ItemCount",
         &R::m_ItemCount, "m_ItemCountTex", &R::m_ItemCountTex, "m_IsPeople", &R::m_IsPeople, "m_QualityBg",
         &R::m_QualityBg);

  Class<ItemPrefab> item(state, "ItemPrefab");
  item.Base<engine::Behaviour>()
      .Method("SetItemIcon", &ItemPrefab::SetItemIcon)
      .Method("SetItemFrame", &ItemPrefab::SetItemFrame)
      .Method("SetItemName", &ItemPrefab::SetItemName)
      .Method("SetItemNum", &ItemPrefab::SetItemNum)
      .Method("SetGray", &ItemPrefab::SetGray);
  Fields(item, "m_ItemIcon", &ItemPrefab::m_ItemIcon, "m_ItemName", &ItemPrefab::m_ItemName, "m_ItemNum",
         &ItemPrefab::m_ItemNum, "m_ItemFrame", &ItemPrefab::m_ItemFrame);

  using D = DesignationPrefab;
  // The variable is called title, but scripts see the class as "DesignationPrefab"; the string
  // given to the constructor is what counts, here and in the other blocks.
  Class<D> title(state, "DesignationPrefab");
  title.Base<engine::Behaviour>()
      .Method("SetName", &D::SetName)
      .Method("SetIcon", &D::SetIcon)
      .Method("SetDesc", &D::SetDesc)
      .Method("SetSelect", &D::SetSelect)
      .Method("SetStartNum", &D::SetStartNum);
  // The method is SetStartNum while the fields are m_Start and m_CurStartNum, so scripts cannot
  // derive a field's name from its setter.
  Fields(title, "m_DesignationIcon", &D::m_DesignationIcon, "m_DesignationName", &D::m_DesignationName,
         "m_DesignationDesc", &D::m_DesignationDesc, "m_Biaoji", &D::m_Biaoji, "m_Start", &D::m_Start, "m_CurStartNum",
         &D::m_CurStartNum);

  Class<TittlePrefab> line(state, "TittlePrefab");
  // Base returns the class object just as Method does, so a class with a single method fits in one
  // chain.
  line.Base<engine::Behaviour>().Method("SetTittleDesc", &TittlePrefab::SetTittleDesc);
  Fields(line, "m_TittleDesc", &TittlePrefab::m_TittleDesc);

  using T = UITalentPrefab;
  Class<T> talent(state, "UITalentPrefab");
  // The methods are SetBiaoShi and SetBiaoShi1 while the fields are m_TalentBiaoJi1 and
  // m_TalentBiaoJi2. The numbering differs, so do not pair a method with a field by its digit.
  talent.Base<engine::Behaviour>()
      .Method("SetTalentIcon", &T::SetTalentIcon)
      .Method("SetTalentName", &T::SetTalentName)
      .Method("SetTalentNum", &T::SetTalentNum)
      .Method("SetBiaoShi", &T::SetBiaoShi)
      .Method("SetBiaoShi1", &T::SetBiaoShi1);
  Fields(talent, "m_TalentIcon", &T::m_TalentIcon, "m_TalentName", &T::m_TalentName, "m_TalentNum", &T::m_TalentNum,
         "m_TalentBiaoJi1", &T::m_TalentBiaoJi1, "m_TalentBiaoJi2", &T::m_TalentBiaoJi2, "m_Btn", &T::m_Btn, "m_TalentId",
         &T::m_TalentId, "m_CurLevel", &T::m_CurLevel);

  using G = RecordJinqiuScripts;
  Class<G> goal(state, "RecordJinqiuScripts");
  // SelectState is bound through a getter and a setter, not through Fields, so assigning it in a
  // script runs SetSelectState. Turning it into a plain field would skip whatever the setter does.
  goal.Base<engine::Behaviour>()
      .Property("SelectState", &G::SelectState, &G::SetSelectState)
      .Method("SetBtnClick", &G::SetBtnClick);
  Fields(goal, "jinqiuImg", &G::jinqiuImg, "nowBg", &G::nowBg, "scoreTex", &G::scoreTex, "playerName", &G::playerName,
         "tip", &G::tip, "selectImgBg", &G::selectImgBg, "btn", &G::btn);

  using S = ServerPrefab;
  Class<S> server(state, "ServerPrefab");
  server.Base<engine::Behaviour>()
      .Method("SetServerName", &S::SetServerName)
      .Method("SetLuaFunc", &S::SetLuaFunc)
      .Method("SetLiuChang", &S::SetLiuChang)
      .Method("SetTuijian", &S::SetTuijian);
  // m_ServerName and m_ServerNameText are distinct properties; assigning the first is not the same
  // as calling SetServerName.
  Fields(server, "m_ServerNameText", &S::m_ServerNameText, "m_ServerName", &S::m_ServerName, "m_ServerUrl",
         &S::m_ServerUrl, "m_Btn", &S::m_Btn, "m_Tuijian", &S::m_Tuijian, "m_LiuChang", &S::m_LiuChang);

  Class<StallPrefab> stall(state, "StallPrefab");
  stall.Base<engine::Behaviour>().Method("AddOnClick", &StallPrefab::AddOnClick).Method("SetStall", &StallPrefab::SetStall);
  // The two buttons are told apart by their digit alone, so keep each string next to the member
  // with the same digit.
  Fields(stall, "m_Btn1", &StallPrefab::m_Btn1, "m_Btn2", &StallPrefab::m_Btn2, "m_T", &StallPrefab::m_T, "m_Stall",
         &StallPrefab::m_Stall);
}

// Binds the shop's item card and its tab. Both are plain Behaviours, and their shared method
// names, such as SetQuality on other views, imply no common base.
void BindShop(::lua::LuaState& state) {
  using P = Shop_itemPrefab;
  Class<P> card(state, "Shop_itemPrefab");
  // BuyBtnState goes through SetBuyBtnState when a script assigns it, while the fields below are
  // written directly. The two kinds look the same in a script, so the difference can be seen only
  // here.
  card.Base<engine::Behaviour>()
      .Property("BuyBtnState", &P::BuyBtnState, &P::SetBuyBtnState)
      .Method("SetQuality", &P::SetQuality)
      .Method("SetItem", &P::SetItem)
      .Method("SetCurr", &P::SetCurr)
      .Method("SetItemName", &P::SetItemName)
      .Method("SetPrice", &P::SetPrice)
      .Method("SetBuyBtn", &P::SetBuyBtn)
      .Method("SetItemBtn", &P::SetItemBtn)
      .Method("SetPiFuShiYongBtn", &P::SetPiFuShiYongBtn)
      .Method("SetPiFuXianQingBtn", &P::SetPiFuXianQingBtn)
      .Method("SetFanZhuanBtn", &P::SetFanZhuanBtn)
      .Method("SetCurType", &P::SetCurType)
      .Method("SetItemId", &P::SetItemId)
      .Method("SetGoodsType", &P::SetGoodsType)
      .Method("SetRoleId", &P::SetRoleId)
      .Method("SetDesc", &P::SetDesc)
      .Method("SetSelectState", &P::SetSelectState)
      .Method("SetSelectImg", &P::SetSelectImg)
      .Method("SetTween", &P::SetTween)
      .Method("Kill", &P::Kill)
      .Method("SetTipActive", &P::SetTipActive)
      .Method("SetIsGray", &P::SetIsGray);
  // Case and endings matter in this list: m_quality, m_QualityImg and m_QualityBg are three
  // members, and the lower-case m_quality differs from the m_Quality that RewardItemPrefab
  // publishes.
  Fields(card, "m_QualityImg", &P::m_QualityImg, "m_ItemiconImg", &P::m_ItemiconImg, "m_ItemNameText",
         &P::m_ItemNameText, "m_BuyBtn", &P::m_BuyBtn, "m_ItemBtn", &P::m_ItemBtn, "m_CurrImage", &P::m_CurrImage,
         "m_PriceText", &P::m_PriceText, "m_SelectObj", &P::m_SelectObj, "m_CurType", &P::m_CurType, "m_ItemId",
         &P::m_ItemId, "m_Price", &P::m_Price, "m_ItemName", &P::m_ItemName, "m_quality", &P::m_quality, "m_Desc",
         &P::m_Desc, "m_GoodsType", &P::m_GoodsType, "m_QualityBg", &P::m_QualityBg, "m_icon", &P::m_icon,
         "m_CurShiYongImg", &P::m_CurShiYongImg, "m_RoleId", &P::m_RoleId, "m_PifuObj", &P::m_PifuObj,
         "m_ShiYongPiFuBtn", &P::m_ShiYongPiFuBtn, "m_XiangQingPiFuBtn", &P::m_XiangQingPiFuBtn, "m_BtnFanZhuan",
         &P::m_BtnFanZhuan, "m_TipTex", &P::m_TipTex, "m_Suo", &P::m_Suo);

  using G = TagStatePrefab;
  Class<G> tab(state, "TagStatePrefab");
  tab.Base<engine::Behaviour>()
      .Method("SetNowStateClick", &G::SetNowStateClick)
      .Method("SetInfo", &G::SetInfo)
      .Method("SetState", &G::SetState);
  // Most members come as a Select and a Now version (image, text, object). Swapping two of the
  // same type compiles and would exchange them for scripts, so compare string and member when
  // editing.
  Fields(tab, "m_NowButton", &G::m_NowButton, "m_SelectImg", &G::m_SelectImg, "m_NowImg", &G::m_NowImg, "m_SelectTex",
         &G::m_SelectTex, "m_NowTex", &G::m_NowTex, "m_ShopId", &G::m_ShopId, "m_NowObj", &G::m_NowObj, "m_SelectObj",
         &G::m_SelectObj);
}

// Binds the hero carousel, the entry for picking a hero, the label with its room buttons and the
// player's head panel. They are independent blocks on engine::Behaviour.
void BindHeroSelection(::lua::LuaState& state) {
  using C = CenterOnChild;
  Class<C> carousel(state, "CenterOnChild");
  // Dir crosses as a number. Writing 1 selects Vertical and every other number selects Horizontal,
  // so writing 7 stores Horizontal and no value outside the two directions can get in. Reading
  // returns the enum's own number, not the one written. The drag handlers are wrapped by
  // PointerMethod, whereas LeftBtnClick and the rest are bound directly.
  carousel.Base<engine::Behaviour>()
      .Property("Dir", [](const C& c) { return static_cast<int>(c.Dir); },
                [](C& c, int dir) { c.Dir = dir == 1 ? C::ScrollDir::Vertical : C::ScrollDir::Horizontal; })
      .Property("CurCenterChildItem", &C::CurCenterChildItem)
      .Method("Init", &C::Init)
      .Method("SetCellScale", &C::SetCellScale)
      .Method("OnBeginDrag", Corvane::PointerMethod<C>(&C::OnBeginDrag))
      .Method("OnDrag", Corvane::PointerMethod<C>(&C::OnDrag))
      .Method("OnEndDrag", Corvane::PointerMethod<C>(&C::OnEndDrag))
      .Method("LeftBtnClick", &C::LeftBtnClick)
      .Method("RightBtnClick", &C::RightBtnClick)
      .Method("ItemClickFunction", &C::ItemClickFunction)
      .Method("Move", &C::Move);
  // _curCenterChildIndex can be written like the speeds and scales. Assigning it changes the
  // stored index but calls neither Move nor ItemClickFunction.
  Fields(carousel, "MoveToCenterSpeed", &C::MoveToCenterSpeed, "MoveSpeed", &C::MoveSpeed, "CenterScale",
         &C::CenterScale, "UnCenterScale", &C::UnCenterScale, "_curCenterChildIndex", &C::_curCenterChildIndex);

  Class<SelectRoleHead> pick(state, "SelectRoleHead");
  pick.Base<engine::Behaviour>()
      .Method("SetHeadIco", &SelectRoleHead::SetHeadIco)
      .Method("SetRoleName", &SelectRoleHead::SetRoleName)
      .Method("SetRoleButtonOnClick", &SelectRoleHead::SetRoleButtonOnClick)
      .Method("GetBtn", &SelectRoleHead::GetBtn)
      .Method("GetParent", &SelectRoleHead::GetParent);
  // m_RoleName and m_RoleNameText are separate properties, and SetRoleName is a method beside
  // them; a direct assignment does not go through it.
  Fields(pick, "m_parent", &SelectRoleHead::m_parent, "m_RoleButton", &SelectRoleHead::m_RoleButton, "m_HeadIcon",
         &SelectRoleHead::m_HeadIcon, "m_RoleName", &SelectRoleHead::m_RoleName, "m_RoleNameText",
         &SelectRoleHead::m_RoleNameText);

  using L = SelectRolePrefab;
  Class<L> label(state, "SelectRolePrefab");
  label.Base<engine::Behaviour>()
      .Method("SetPlayerName", &L::SetPlayerName)
      .Method("SetRoleTarget", &L::SetRoleTarget)
      .Method("SetFootBaller", &L::SetFootBaller);
  // m_offest1 and m_offest2 are spelled this way in both the class and the string. Correcting the
  // member alone is harmless to scripts; correcting the string is not.
  Fields(label, "m_Role", &L::m_Role, "m_PlayerName", &L::m_PlayerName, "m_RoleName", &L::m_RoleName, "m_Func",
         &L::m_Func, "m_offest1", &L::m_offest1, "m_offest2", &L::m_offest2, "m_RoleId", &L::m_RoleId, "otherPlayerImg",
         &L::otherPlayerImg, "roomMasterPlayerImg", &L::roomMasterPlayerImg, "quitRoomButton", &L::quitRoomButton,
         "kickRoomButton", &L::kickRoomButton);

  using H = RoleDataHead;
  Class<H> head(state, "RoleDataHead");
  head.Base<engine::Behaviour>()
      .Method("SetPlayerIcon", &H::SetPlayerIcon)
      .Method("SetHonorIcon", &H::SetHonorIcon)
      .Method("SetPlayerFrame", &H::SetPlayerFrame)
      .Method("SetPlayerName", &H::SetPlayerName)
      .Method("SetOnClick", &H::SetOnClick);
  // The setter is SetHonorIcon but the field is m_HonorIco, and m_StringName stands beside
  // m_PlayerName. Scripts must use these exact names.
  Fields(head, "m_PlayerBtn", &H::m_PlayerBtn, "m_HeadIcon", &H::m_HeadIcon, "m_HonorIco", &H::m_HonorIco,
         "m_PlayerName", &H::m_PlayerName, "m_StringName", &H::m_StringName, "m_PlayerFrame", &H::m_PlayerFrame);
}

void BindRoomConfiguration(::lua::LuaState& state) {
  Class<UIOpenRoomConfigManager> room(state, "UIOpenRoomConfigManager");
  room.Base<engine::Behaviour>()
      .Method("UpdateUI", &UIOpenRoomConfigManager::UpdateUI)
      .Method("AddConfig", &UIOpenRoomConfigManager::AddConfig);
  // Fields chooses the conversion from each member's type: an element reference, a list of
  // references that crosses as a table, or a plain value. Changing the type of dropdownItemList
  // can therefore change what scripts receive without any edit here.
  Fields(room, "dropdown", &UIOpenRoomConfigManager::dropdown, "dropdownItemList",
         &UIOpenRoomConfigManager::dropdownItemList);
}

}  // namespace

// Runs the five groups one after another on the same state. None of them registers PlayerBase;
// they only name it as a base, and BindLobbyScriptClasses calls this function after
// BindWidgetClasses. A new group takes effect only once it is called from here.
void BindViewClasses(::lua::LuaState& state) {
  BindPlayerTiles(state);
  BindListItems(state);
  BindShop(state);
  BindHeroSelection(state);
  BindRoomConfiguration(state);
}

}  // namespace Lobby
