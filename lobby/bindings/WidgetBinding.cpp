/*
 * Exposes the lobby's widgets to Lua by describing one class per C++ type on the given state: a
 * script-side name, a base, then the members scripts can reach. Two platform types come first,
 * followed by the lobby's own widgets. Functions and simple values are chained onto the class
 * object, while some fields go through the free function RefProperty. The quoted names are what
 * scripts look up, so changing one breaks callers the C++ compiler can't check.
 */
#include "lobby/bindings/WidgetBinding.h"

#include "framework/bindings/MemberBinding.h"
#include "lobby/widgets/DropdownItem.h"
#include "lobby/widgets/PlayerBase.h"
#include "lobby/widgets/RefreshContent.h"
#include "lobby/widgets/SetTweenScripts.h"
#include "lobby/widgets/UIDropdown.h"
#include "lobby/widgets/UIVideoImage.h"
#include "platform/lua/Class.h"

namespace Lobby {

using ::lua::Class;
using Corvane::RefProperty;

void BindWidgetClasses(::lua::LuaState& state) {
  Class<engine::VideoPlayer>(state, "VideoPlayer")
      .Base<engine::Behaviour>()
      .Property("isPlaying", &engine::VideoPlayer::IsPlaying)
      .Property("isLooping", &engine::VideoPlayer::isLooping)
      .Property("time", &engine::VideoPlayer::Time)
      .Method("Play", &engine::VideoPlayer::Play)
      .Method("Pause", &engine::VideoPlayer::Pause)
      .Method("Stop", &engine::VideoPlayer::Stop);
  // No members are added here, so this entry contributes just the name and the link to
  // ui::Graphic.
  Class<ui::RawImage>(state, "RawImage").Base<ui::Graphic>();

  // OnSelect and OnPointerDown are passed through PointerMethod instead of as bare member
  // pointers, so a change to either signature has to suit that adapter too.
  Class<UIDropdown>(state, "UIDropdown")
      .Base<engine::Behaviour>()
      .Property("selectSprite", &UIDropdown::selectSprite)
      .Property("noSelectSprite", &UIDropdown::noSelectSprite)
      .Property("selectIndex", &UIDropdown::selectIndex)
      .Method("AddOptionData", &UIDropdown::AddOptionData)
      .Method("SetSelectValue", &UIDropdown::SetSelectValue)
      .Method("OnSelect", Corvane::PointerMethod<UIDropdown>(&UIDropdown::OnSelect))
      .Method("OnPointerDown", Corvane::PointerMethod<UIDropdown>(&UIDropdown::OnPointerDown));
  Class<DropdownItem>(state, "DropdownItem").Base<engine::Behaviour>().Property("opTitleStr", &DropdownItem::opTitleStr);

  // Kept in a named variable because RefProperty takes the class object as an argument and can't
  // join the chain of member calls.
  Class<PlayerBase> player(state, "PlayerBase");
  player.Base<engine::Behaviour>()
      .Method("SetPlayerName", &PlayerBase::SetPlayerName)
      .Method("SetPlayerIcon", &PlayerBase::SetPlayerIcon)
      .Method("SetPlayerFrame", &PlayerBase::SetPlayerFrame);
  RefProperty(player, "m_PlayerInfo", &PlayerBase::m_PlayerInfo);
  RefProperty(player, "m_PlayerIcon", &PlayerBase::m_PlayerIcon);
  RefProperty(player, "m_PlayerFrame", &PlayerBase::m_PlayerFrame);
  RefProperty(player, "m_PlayerName", &PlayerBase::m_PlayerName);

  Class<SetTweenScripts>(state, "SetTweenScripts").Base<engine::Behaviour>().Method("SetTween", &SetTweenScripts::SetTween);
  Class<RefreshContent>(state, "RefreshContent").Base<engine::Behaviour>().Method("Refresh", &RefreshContent::Refresh);

  Class<UIVideoImage> video(state, "UIVideoImage");
  video.Base<engine::Behaviour>()
      .Property("m_IsPlay", &UIVideoImage::m_IsPlay)
      .Method("LoadVideo", &UIVideoImage::LoadVideo)
      .Method("SetPlay", &UIVideoImage::SetPlay)
      .Method("CloseOpen", &UIVideoImage::CloseOpen);
  RefProperty(video, "m_VideoPlayer", &UIVideoImage::m_VideoPlayer);
  RefProperty(video, "m_RawImg", &UIVideoImage::m_RawImg);
}

}  // namespace Lobby
