/*
 * Registers the button-event, script-behaviour, UI-root, panel and list-item classes with the Lua
 * state, so that scripts can call their methods and reach their fields. BindBehaviourClasses runs
 * five helpers in turn, and each helper builds Class objects whose chained calls name the script
 * members. Many members forward straight to a C++ member pointer. Small lambdas step in where a
 * Lua function has to become a native callback, where a failed lookup has to become a script
 * error, or where held references have to become plain pointers.
 */
#include "framework/bindings/BehaviourBinding.h"

#include <functional>
#include <stdexcept>

#include "framework/behaviour/LuaBehaviour.h"
#include "framework/behaviour/UIButtonEvent.h"
#include "framework/bindings/MemberBinding.h"
#include "framework/bindings/ScriptArgs.h"
#include "framework/listview/RecordPrefabScripts.h"
#include "framework/listview/RoleBuyInfo.h"
#include "framework/panels/PanelManager.h"
#include "framework/ui/UIFrameWork.h"
#include "framework/ui/UIProperty.h"
#include "platform/lua/Class.h"

namespace Corvane {
namespace {

using ::lua::Class;

// The record item's interactable switches read back their button's state (false when unset).
template <engine::Ref<ui::Button> RecordPrefabScripts::*Member>
bool Interactable(const RecordPrefabScripts& r) {
  // The member pointer is a template argument, so Interactable<&R::playBtn> is an ordinary
  // function that can be passed as a property getter. The reference is tested first because
  // IsInteractable is called through it.
  return (r.*Member) && (r.*Member)->IsInteractable();
}

// AddListener and the two OnClick properties take Lua functions and wrap them with
// binding::Callback before handing them to the button. Because reading OnClickPointerDown gives a
// boolean, a script cannot save the current callback and put it back later; it has to keep its own
// function for that.
void BindButtonEvent(::lua::LuaState& state) {
  // The native callbacks read as whether one is set; scripts set them as functions (nil: none).
  Class<UIButtonEvent>(state, "UIButtonEvent")
      .Base<ui::Button>()
      .Method("AddDownListener", &UIButtonEvent::AddDownListener)
      .Method("AddUpListener", &UIButtonEvent::AddUpListener)
      .Method("RemoveDownListener", &UIButtonEvent::RemoveDownListener)
      .Method("RemoveUpListener", &UIButtonEvent::RemoveUpListener)
      .Method("RemoveAllListener", &UIButtonEvent::RemoveAllListener)
      .Method("AddListener",
              [](UIButtonEvent& b, const ::lua::LuaFunction& down, const ::lua::LuaFunction& up) {
                // The empty template list makes callbacks without arguments, so the script's
                // handlers get no event data. Down comes first and up second; both have the same
                // type, so a swap would still compile.
                b.AddListener(binding::Callback<>(down), binding::Callback<>(up));
              })
      .Method("OnPointerDown", PointerMethod<UIButtonEvent>(&UIButtonEvent::OnPointerDown))
      .Method("OnPointerUp", PointerMethod<UIButtonEvent>(&UIButtonEvent::OnPointerUp))
      .Property("OnClickPointerDown", [](const UIButtonEvent& b) { return static_cast<bool>(b.OnClickPointerDown); },
                [](UIButtonEvent& b, const ::lua::LuaFunction& f) { b.OnClickPointerDown = binding::Callback<>(f); })
      .Property("OnClickPointerUp", [](const UIButtonEvent& b) { return static_cast<bool>(b.OnClickPointerUp); },
                [](UIButtonEvent& b, const ::lua::LuaFunction& f) { b.OnClickPointerUp = binding::Callback<>(f); });
}

// These are direct member pointers, so what a script must pass follows the C++ signatures of
// LuaBehaviour: changing a signature there changes the script interface too.
void BindLuaBehaviour(::lua::LuaState& state) {
  Class<LuaBehaviour>(state, "LuaBehaviour")
      .Base<View>()
      .Method("AddClick", &LuaBehaviour::AddClick)
      .Method("AddToggleClick", &LuaBehaviour::AddToggleClick)
      .Method("AddDropDownChange", &LuaBehaviour::AddDropDownChange)
      .Method("AddSliderClick", &LuaBehaviour::AddSliderClick)
      .Method("AddFieldEvent", &LuaBehaviour::AddFieldEvent)
      .Method("RemoveClick", &LuaBehaviour::RemoveClick)
      .Method("ClearClick", &LuaBehaviour::ClearClick);
}

// The propertys getter returns by value, so a script gets a copy of the collection and adding to
// that copy leaves the component as it was. Changes go through Set and Add.
void BindUiRoot(::lua::LuaState& state) {
  Class<UIFrameWork> frameWork(state, "UIFrameWork");
  // Instance goes to the static field at the time of access, so scripts see the current object
  // even when it is replaced after binding.
  frameWork.Base<engine::Behaviour>()
      .StaticProperty("Instance", [] { return UIFrameWork::Instance; },
                      [](UIFrameWork* instance) { UIFrameWork::Instance = instance; })
      .Method("SetGUICameraProjection", &UIFrameWork::SetGUICameraProjection);
  RefProperty(frameWork, "m_Main", &UIFrameWork::m_Main);

  Class<PropertyInfo>(state, "PropertyInfo")
      .Property("key", &PropertyInfo::key)
      .Property("property", &PropertyInfo::property);
  // Unknown and existing keys are script errors, as a dictionary raises them.
  Class<UIProperty>(state, "UIProperty")
      .Base<engine::Behaviour>()
      .Property("propertys", [](const UIProperty& p) { return p.propertys; })
      .Method("Get",
              [](const UIProperty& p, const std::string& key) {
                // An unknown key and a key with an empty value stay apart: the first gives an
                // empty optional and raises the error below, the second returns "" to the script.
                std::optional<std::string> value = p.Get(key);
                if (!value) throw std::out_of_range("The given key '" + key + "' was not present in the dictionary.");
                return *value;
              })
      .Method("Set", &UIProperty::Set)
      .Method("Add", [](UIProperty& p, const std::string& key, std::string value) {
        // Only value is moved from; key is a const reference and stays intact for the message.
        // With "hp" already present, Add returns false and the script error ends in "Key: hp".
        if (!p.Add(key, std::move(value)))
          throw std::invalid_argument("An item with the same key has already been added. Key: " + key);
      });
}

void BindPanels(::lua::LuaState& state) {
  Class<PanelManager>(state, "PanelManager")
      .Base<Manager>()
      .Method("CreatePanel", &PanelManager::CreatePanel)
      .Method("ClosePanel", &PanelManager::ClosePanel)
      .Method("SetPanelState", &PanelManager::SetPanelState)
      .Method("CloseAllUI", &PanelManager::CloseAllUI);
}

// Both classes are kept in named variables because RefProperty needs the class object to add the
// reference fields after the chained calls. The script names are plain strings, so renaming a C++
// member does not rename it for scripts, and changing a string here breaks the scripts that use
// it.
void BindListItems(::lua::LuaState& state) {
  Class<RoleBuyInfo> role(state, "RoleBuyInfo");
  role.Base<engine::Behaviour>()
      .Property("m_RoleName", &RoleBuyInfo::m_RoleName)
      .Property("m_RolePrice", &RoleBuyInfo::m_RolePrice)
      .Method("SetRoleIco", &RoleBuyInfo::SetRoleIco)
      .Method("SetRoleName", &RoleBuyInfo::SetRoleName)
      .Method("SetCoinIco", &RoleBuyInfo::SetCoinIco)
      .Method("SetCoinIcoHide", &RoleBuyInfo::SetCoinIcoHide)
      .Method("SetRolePrice", &RoleBuyInfo::SetRolePrice)
      .Method("SetRolePriceTextHide", &RoleBuyInfo::SetRolePriceTextHide)
      .Method("SetBuyRoleText", &RoleBuyInfo::SetBuyRoleText)
      .Method("SetOnClick", &RoleBuyInfo::SetOnClick)
      .Method("SetBgBtnOnClick", &RoleBuyInfo::SetBgBtnOnClick)
      .Method("SetBuyRoleOnClick", &RoleBuyInfo::SetBuyRoleOnClick);
  RefProperty(role, "m_BgBtn", &RoleBuyInfo::m_BgBtn);
  RefProperty(role, "m_RoleIco", &RoleBuyInfo::m_RoleIco);
  RefProperty(role, "m_RoleNameText", &RoleBuyInfo::m_RoleNameText);
  RefProperty(role, "m_CoinIco", &RoleBuyInfo::m_CoinIco);
  RefProperty(role, "m_RolePriceText", &RoleBuyInfo::m_RolePriceText);
  RefProperty(role, "m_BuyRoleBtn", &RoleBuyInfo::m_BuyRoleBtn);
  RefProperty(role, "m_BuyRoleText", &RoleBuyInfo::m_BuyRoleText);

  using R = RecordPrefabScripts;
  // The three Interactable entries are properties although their C++ setters are methods:
  // record.SetPlayInteractable = false calls the method, and reading the same name asks playBtn
  // for its state.
  Class<R> record(state, "RecordPrefabScripts");
  record.Base<engine::Behaviour>()
      .Property("SetDZInteractable", Interactable<&R::dianZanBtn>, &R::SetDZInteractable)
      .Property("SetPlayInteractable", Interactable<&R::playBtn>, &R::SetPlayInteractable)
      .Property("SetDlInteractable", Interactable<&R::downloadBtn>, &R::SetDlInteractable)
      .Method("SetObjs", &R::SetObjs)
      .Method("SetSprite", &R::SetSprite)
      .Property("objs",
                [](const R& r) {
                  // Leaving out the unset references can shift positions: if objs holds A, an
                  // unset reference and C, the script gets two entries and C is second instead of
                  // third. The list is built anew on each read, so editing it does not change
                  // objs.
                  std::vector<engine::GameObject*> alive;
                  for (const auto& obj : r.objs)
                    if (obj) alive.push_back(obj.Get());
                  return alive;
                })
      .Method("SetDianZanClick", &R::SetDianZanClick)
      .Method("SetPlayClick", &R::SetPlayClick)
      .Method("SetDownloadClick", &R::SetDownloadClick);
  // The first std::pair fixes the element type of the whole list and the braced entries convert to
  // it. A loop can therefore hold only members of one type, which is why the fields are split over
  // several loops; a field of another type needs its own loop or a single call.
  for (const auto& [name, member] : {std::pair{"result", &R::result},
                                     {"bifen", &R::bifen},
                                     {"gameModel", &R::gameModel},
                                     {"myTeamName", &R::myTeamName},
                                     {"enemyName", &R::enemyName},
                                     {"timerTex", &R::timerTex}})
    RefProperty(record, name, member);
  for (const auto& [name, member] :
       {std::pair{"dianZanBtn", &R::dianZanBtn}, {"playBtn", &R::playBtn}, {"downloadBtn", &R::downloadBtn}})
    RefProperty(record, name, member);
  for (const auto& [name, member] : {std::pair{"m_LineBg", &R::m_LineBg},
                                     {"m_DianZanBg", &R::m_DianZanBg},
                                     {"m_PlayBg", &R::m_PlayBg},
                                     {"m_DownLoadBg", &R::m_DownLoadBg},
                                     {"m_MyBg", &R::m_MyBg},
                                     {"m_EnemyBg", &R::m_EnemyBg},
                                     {"shengli", &R::shengli},
                                     {"shibai", &R::shibai}})
    RefProperty(record, name, member);
  RefProperty(record, "VerticalLayout", &R::VerticalLayout);
  RefProperty(record, "rect", &R::rect);
}

}  // namespace

// None of the classes registered by these helpers is the base of another, so inheritance sets no
// order among the five. Their bases, ui::Button, View, Manager and engine::Behaviour, are
// registered by none of them and have to come from earlier binding.
void BindBehaviourClasses(::lua::LuaState& state) {
  BindButtonEvent(state);
  BindLuaBehaviour(state);
  BindListItems(state);
  BindPanels(state);
  BindUiRoot(state);
}

}  // namespace Corvane
