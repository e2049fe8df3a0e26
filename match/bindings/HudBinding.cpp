/*
 * Publishes the HUD components of a match to the scripts, which can then use their fields and call
 * their methods. One entry point passes the Lua state through four functions, each registering one
 * or two classes with engine::Behaviour as base. Plain members are bound by member pointer, while
 * references to scene objects go through two helpers that hand out raw pointers. Member names are
 * the same on both sides except for the pass line's Update.
 */
#include "match/bindings/HudBinding.h"

#include <string>
#include <vector>

#include "match/hud/TipTextPrefab.h"
#include "match/hud/UICanvasPassBallLine.h"
#include "match/hud/UICanvas_ArrowFill.h"
#include "match/hud/UIPhysicalPower.h"
#include "match/hud/UITargetFollow.h"
#include "platform/lua/Class.h"

namespace Match {
namespace {

using ::lua::Class;
using ::lua::LuaState;

// A scene-object field, read and written as the object (nil once it is gone).
template <class C, class T>
void RefField(Class<C>& cls, const char* name, engine::Ref<T> C::*member) {
  // The lambdas outlive this call, so they capture the member pointer by value. C is deduced from
  // both cls and member, so a field declared in a base class of C does not match and will not
  // compile.
  cls.Property(
      name, [member](const C& c) -> T* { return (c.*member).Get(); }, [member](C& c, T* object) { c.*member = object; });
}

// A list of scene objects, as an array (gone ones as nil).
template <class C, class T>
void RefListField(Class<C>& cls, const char* name, std::vector<engine::Ref<T>> C::*member) {
  // The getter builds a new vector on each read, so a change to what a script received does not
  // reach the component until the whole list is assigned back.
  cls.Property(
      name,
      [member](const C& c) {
        std::vector<T*> objects;
        // Gone objects keep their place: for a list of A, a gone one and C, C stays third, so
        // positions match the component's own list.
        for (const auto& ref : c.*member) objects.push_back(ref.Get());
        return objects;
      },
      [member](C& c, const std::vector<T*>& objects) { c.*member = {objects.begin(), objects.end()}; });
}

void BindLines(LuaState& state) {
  using Line = UICanvasPassBallLine;
  // Held in a named variable because RefField takes the class by non-const reference, which cannot
  // bind to a temporary.
  Class<Line> line(state, "UICanvasPassBallLine");
  // ChangeState goes through a lambda that fixes its script arguments to enable and target. The
  // script name Update runs FrameUpdate, so a script can drive the line's frame step itself.
  line.Base<engine::Behaviour>()
      .Property("Acc", &Line::Acc)
      .Property("m_Speed", &Line::m_Speed)
      .Property("m_Mat", &Line::m_Mat)
      .Property("IsEnable", &Line::IsEnable)
      .Method("ChangeState",
              [](Line& l, bool enable, engine::Transform* target) { l.ChangeState(enable, target); })
      .Method("Update", [](Line& l) { l.FrameUpdate(); });
  RefField(line, "targetTran", &Line::targetTran);
  RefField(line, "selfTargetTrans", &Line::selfTargetTrans);
  RefField(line, "m_TranPoint", &Line::m_TranPoint);

  using Arrow = UICanvas_ArrowFill;
  Class<Arrow> arrow(state, "UICanvas_ArrowFill");
  arrow.Base<engine::Behaviour>()
      .Property("m_RotateSpeed", &Arrow::m_RotateSpeed)
      .Property("m_Material", &Arrow::m_Material)
      .Property("GetArrowDir", &Arrow::GetArrowDir)
      .Method("SetUIShow", &Arrow::SetUIShow)
      .Method("SetDir", &Arrow::SetDir)
      .Method("SetRotate", &Arrow::SetRotate)
      .Method("SetRotateNoLerp", &Arrow::SetRotateNoLerp)
      .Method("SetLimitRotate", &Arrow::SetLimitRotate)
      .Method("SetLimitRotateNoLerp", &Arrow::SetLimitRotateNoLerp)
      .Method("SetHeight", &Arrow::SetHeight)
      .Method("SetSize", &Arrow::SetSize);
  RefField(arrow, "m_ArrowTrans", &Arrow::m_ArrowTrans);
  RefField(arrow, "m_StartPos", &Arrow::m_StartPos);
  RefField(arrow, "m_EndPos", &Arrow::m_EndPos);
}

void BindStaminaBar(LuaState& state) {
  using Bar = UIPhysicalPower;
  Class<Bar> bar(state, "UIPhysicalPower");
  bar.Base<engine::Behaviour>()
      .Property("physicalPowerPrefab", &Bar::physicalPowerPrefab)
      .Property("physicalPowerBGPrefab", &Bar::physicalPowerBGPrefab)
      .Property("m_Tweener", &Bar::m_Tweener)
      .Property("m_IsMy", &Bar::m_IsMy)
      .Property("duration", &Bar::duration)
      .Property("physicalPowerCellExpress", &Bar::physicalPowerCellExpress)
      .Property("L", &Bar::L)
      .Property("physicalPowerCellColor", &Bar::physicalPowerCellColor)
      .Method("SetPhysicalPower", &Bar::SetPhysicalPower)
      .Method("PlayShake", &Bar::PlayShake)
      .Method("SetPlayerName", &Bar::SetPlayerName)
      .Method("SetPos", &Bar::SetPos)
      .Method("SetMyImg", &Bar::SetMyImg);
  // The two prefabs are bound above as plain properties; the seven members from here on are
  // engine::Ref and need the helper to unwrap them.
  RefField(bar, "physicalPowerContentTran", &Bar::physicalPowerContentTran);
  RefField(bar, "physicalBGPowerContentTran", &Bar::physicalBGPowerContentTran);
  RefField(bar, "physicalPowerObj", &Bar::physicalPowerObj);
  RefField(bar, "m_PlayerName", &Bar::m_PlayerName);
  RefField(bar, "m_Pos", &Bar::m_Pos);
  RefField(bar, "m_Myimg", &Bar::m_Myimg);
  RefField(bar, "m_TipPos", &Bar::m_TipPos);
}

// The names and numbers of FightTipEffect are written out here, not taken from a C++ enum, so
// scripts see just these six values, 0 to 5, and a new one must be added by hand.
void BindTips(LuaState& state) {
  ::lua::RegisterEnum(state, "FightTipEffect",
                      {{"CloseEffect", 0}, {"BaiBuChuanYang", 1}, {"ChanQiuDaoDi", 2}, {"ChanQiuLiangQiang", 3},
                       {"ChuanQiuSheMenLanJie", 4}, {"ChuanQiuJieQiuTip", 5}});
  using Tip = TipTextPrefab;
  Class<Tip> tip(state, "TipTextPrefab");
  tip.Base<engine::Behaviour>()
      .Property("m_UIType", &Tip::m_UIType)
      .Property("m_Duration", &Tip::m_Duration)
      .Property("m_Delay", &Tip::m_Delay)
      .Property("m_LoopCount", &Tip::m_LoopCount)
      .Property("m_FadeDuration", &Tip::m_FadeDuration)
      .Property("m_FadeDelayDuration", &Tip::m_FadeDelayDuration)
      .Property("m_CurType", &Tip::m_CurType)
      .Method("SetTipText", &Tip::SetTipText)
      .Method("SetUIType", &Tip::SetUIType)
      .Method("SetDoFade", &Tip::SetDoFade)
      .Method("ShowEffect", &Tip::ShowEffect)
      .Method("CloseEffect", &Tip::CloseEffect)
      .Method("OnEndCallBack", &Tip::OnEndCallBack);
  RefField(tip, "m_TipText", &Tip::m_TipText);
  RefField(tip, "m_Bg", &Tip::m_Bg);
  // To swap one entry of objs or texs, a script reads the list, changes it and writes the whole
  // list back.
  RefListField(tip, "objs", &Tip::objs);
  RefListField(tip, "texs", &Tip::texs);
}

void BindTargetFollow(LuaState& state) {
  using Follow = UITargetFollow;
  Class<Follow> follow(state, "UITargetFollow");
  follow.Base<engine::Behaviour>()
      .Property("maxTargetOffectDis", &Follow::maxTargetOffectDis)
      .Property("followSpeed", &Follow::followSpeed)
      .Property("followDelayTime", &Follow::followDelayTime)
      .Property("localScale", &Follow::localScale)
      .Property("minChangeScaleCameraToTargetDis", &Follow::minChangeScaleCameraToTargetDis)
      .Property("offectScreenScale", &Follow::offectScreenScale)
      .Property("uiPos", &Follow::uiPos)
      .Property("lastPos", &Follow::lastPos)
      .Property("followDelayStartTime", &Follow::followDelayStartTime);
  RefField(follow, "target", &Follow::target);
  RefField(follow, "followCamera", &Follow::followCamera);
  RefField(follow, "uiCamera", &Follow::uiCamera);
  RefField(follow, "rectTransform", &Follow::rectTransform);
}

}  // namespace

// The four calls share nothing here but the state. A new HUD class needs a place in one of these
// functions, or its own function and a call here, before scripts can see it.
void BindMatchHudScriptClasses(LuaState& state) {
  BindLines(state);
  BindStaminaBar(state);
  BindTips(state);
  BindTargetFollow(state);
}

}  // namespace Match
