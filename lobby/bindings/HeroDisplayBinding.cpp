// The lobby hero display (its machine and the model's controller) and the shop screen's animated
// pieces: the hero's pose cycle, the treasure box, the card turn and the currency collect.
#include "lobby/bindings/Fields.h"
#include "lobby/bindings/WidgetBinding.h"
#include "lobby/views/CardTurnOver.h"
#include "lobby/views/RoleCtrl.h"
#include "lobby/views/RoleFSMMgr.h"
#include "lobby/views/RoleStates.h"
#include "lobby/views/ShopAnimator.h"
#include "lobby/views/TreasureBoxScript.h"
#include "lobby/views/UICurrencyCollect.h"

namespace Lobby {
namespace {

using ::lua::Class;

// Makes the hero's state machine usable from scripts: the states, the manager that switches
// between them, and the controller that holds the manager. Some script names differ from the C++
// ones, such as m_RoleStateDic for RoleStates, so a C++ rename must leave the string alone.
void BindHeroMachine(::lua::LuaState& state) {
  // The state returns its manager by reference and the lambda passes on its address, so scripts
  // reach the machine itself and not a copy. There is no setter.
  Class<RoleStateAbstract>(state, "RoleStateAbstract")
      .Property("CurrRoleFSMMgr", [](const RoleStateAbstract& s) { return &s.CurrRoleFSMMgr(); })
      .Method("OnEnter", &RoleStateAbstract::OnEnter)
      .Method("OnStay", &RoleStateAbstract::OnStay)
      .Method("OnExit", &RoleStateAbstract::OnExit);

  // New hands the script a shared_ptr, the same kind of pointer that RoleCtrl keeps in m_fsm. A
  // machine made in a script can therefore be assigned to a controller, and both then hold it. The
  // owner goes in as a raw pointer.
  Class<RoleFSMMgr>(state, "RoleFSMMgr")
      .Static("New", [](RoleCtrl* owner) { return std::make_shared<RoleFSMMgr>(owner); })
      .Property("CurrRoleCtrl", &RoleFSMMgr::CurrRoleCtrl)
      .Property("CurrRoleStateEnum", &RoleFSMMgr::CurrRoleStateEnum)
      .Property("m_CurrRoleState", &RoleFSMMgr::CurrRoleState)
      .Property("m_RoleStateDic", &RoleFSMMgr::RoleStates)
      .Method("ChangeState", &RoleFSMMgr::ChangeState)
      .Method("OnUpdate", &RoleFSMMgr::OnUpdate)
      .Method("IsCanChangeXiaoSuiBuPaoPu", &RoleFSMMgr::IsCanChangeXiaoSuiBuPaoPu);

  // The display avatar a model's controller hands out (GetShowAvatar).
  Class<engine::Avatar>(state, "Avatar").Base<engine::Asset>().Property("isHuman", &engine::Avatar::IsHuman);

  // Kept in a named variable because Fields takes the class by non-const reference, which a
  // temporary cannot bind to. Classes without a Fields call are registered as temporaries.
  Class<RoleCtrl> ctrl(state, "RoleCtrl");
  // Reading m_fsm copies the shared pointer; writing it releases the controller's hold on the
  // previous machine.
  ctrl.Base<engine::Behaviour>()
      .Property("m_fsm", [](const RoleCtrl& c) { return c.m_fsm; },
                [](RoleCtrl& c, std::shared_ptr<RoleFSMMgr> fsm) { c.m_fsm = std::move(fsm); })
      .Method("Update", &RoleCtrl::Update)
      .Method("SetPostion", &RoleCtrl::SetPostion)
      .Method("GetShowAvatar", &RoleCtrl::GetShowAvatar);
  // Fields peels off one name and one member per step and picks the Field overload from the
  // member's type. A name without a member does not compile, but two names swapped between members
  // do.
  Fields(ctrl, "m_anim", &RoleCtrl::m_anim, "m_Parent", &RoleCtrl::m_Parent);
}

// Registers the shop's four animated classes, each in the same order: base and methods in one
// chain, then the fields on the same variable.
void BindShopPieces(::lua::LuaState& state) {
  using A = ShopAnimator;
  Class<A> poses(state, "ShopAnimator");
  poses.Base<engine::Behaviour>()
      .Method("PlayAniOne", &A::PlayAniOne)
      .Method("PlayAniTwo", &A::PlayAniTwo)
      .Method("PlayIdle", &A::PlayIdle)
      .Method("SetInit", &A::SetInit)
      .Method("GetClipLength", [](const A& /*self*/, const engine::Animator* animator, const std::string& clip) {
        // GetClipLength is static, so the lambda takes an instance and ignores it; scripts can
        // then call it like the other methods.
        return A::GetClipLength(animator, clip);
      });
  // Several names differ by a letter or two (mortime and mortimer, morBoo and ismorBoo) yet are
  // separate members, so check both halves of a pair when editing.
  Fields(poses, "roleCtrl", &A::roleCtrl, "timer", &A::timer, "time", &A::time, "mortime", &A::mortime, "mortimer",
         &A::mortimer, "morBoo", &A::morBoo, "ismorBoo", &A::ismorBoo, "roleState", &A::roleState);

  using T = TreasureBoxScript;
  // Strings such as "RemoveBtnLinstener" and "SetItemSpritePossition" are the names scripts call.
  // Correcting the spelling here breaks those calls, and the compiler does not notice.
  Class<T> box(state, "TreasureBoxScript");
  box.Base<engine::Behaviour>()
      .Method("AddBtnListener", &T::AddBtnListener)
      .Method("RemoveBtnLinstener", &T::RemoveBtnLinstener)
      .Method("SetBtnInteractable", &T::SetBtnInteractable)
      .Method("SetGrade", &T::SetGrade)
      .Method("GetGrade", &T::GetGrade)
      .Method("SetBugTime", &T::SetBugTime)
      .Method("GetBugTime", &T::GetBugTime)
      .Method("SetUGCID", &T::SetUGCID)
      .Method("GetUGCID", &T::GetUGCID)
      .Method("SetChannel", &T::SetChannel)
      .Method("GetChannel", &T::GetChannel)
      .Method("ChangeSprite", &T::ChangeSprite)
      .Method("ChangeItemSprite", &T::ChangeItemSprite)
      .Method("SetItemSpriteSize", &T::SetItemSpriteSize)
      .Method("SetItemSpritePossition", &T::SetItemSpritePossition)
      .Method("ChangeTitle", &T::ChangeTitle)
      .Method("ChangeTime", &T::ChangeTime)
      .Method("ShowTime", &T::ShowTime)
      .Method("ShowHint", &T::ShowHint)
      .Method("GetHintActive", &T::GetHintActive);
  // These properties reach the members directly: assigning m_grade does not run SetGrade.
  Fields(box, "m_Img", &T::m_Img, "m_Itm", &T::m_Itm, "m_Btn", &T::m_Btn, "m_title_Txt", &T::m_title_Txt,
         "m_time_Txt", &T::m_time_Txt, "BtmTime", &T::BtmTime, "m_hintImg", &T::m_hintImg, "m_ugcId", &T::m_ugcId,
         "m_buyTime", &T::m_buyTime, "m_grade", &T::m_grade, "m_channel", &T::m_channel, "m_Qulity", &T::m_Qulity);

  ::lua::RegisterEnum(state, "CardState", {{"Front", 0}, {"Back", 1}});
  using C = CardTurnOver;
  // The CardState numbers just above are written out by hand, so a change to the C++ states must
  // be repeated there.
  Class<C> card(state, "CardTurnOver");
  card.Base<engine::Behaviour>()
      .Method("Init", &C::Init)
      .Method("StartBack", &C::StartBack)
      .Method("StartFront", &C::StartFront)
      .Method("StopBack", &C::StopBack);
  Fields(card, "mFront", &C::mFront, "mBack", &C::mBack, "mCardState", &C::mCardState, "mTime", &C::mTime);

  using U = UICurrencyCollect;
  Class<U> collect(state, "UICurrencyCollect");
  collect.Base<engine::Behaviour>()
      .Method("StartPlayEffect", &U::StartPlayEffect)
      .Method("Play", &U::Play)
      .Method("Randoms", &U::Randoms)
      .Method("SetPosAndEulers", [](const U& /*self*/, engine::GameObject* coin) { U::SetPosAndEulers(coin); });
  // The compiler checks the member pointer but not the string, so a typing error in a name such as
  // "m_TragetPos" shows up only when a script uses it.
  Fields(collect, "m_objs", &U::m_objs, "m_TragetPos", &U::m_TragetPos, "m_CreateObjCount", &U::m_CreateObjCount,
         "m_IsRandom", &U::m_IsRandom, "m_Par", &U::m_Par, "m_DelayStartMoveTimer", &U::m_DelayStartMoveTimer,
         "m_DelayStartMoveDifferenceTimer", &U::m_DelayStartMoveDifferenceTimer, "m_CreateFacdeTimer",
         &U::m_CreateFacdeTimer, "m_CreateScaleTimer", &U::m_CreateScaleTimer, "m_CreateMoveTimer",
         &U::m_CreateMoveTimer, "m_MoveTargetTimer", &U::m_MoveTargetTimer, "m_EndScaleTimer", &U::m_EndScaleTimer,
         "m_EndScale", &U::m_EndScale, "e", &U::e);
}

}  // namespace

// The one function here visible to other files. BindLobbyScriptClasses calls it last, after the
// widgets and views.
void BindHeroDisplayClasses(::lua::LuaState& state) {
  BindHeroMachine(state);
  BindShopPieces(state);
}

}  // namespace Lobby
