/*
 * Connects a box tile's button to a script handle and passes display changes on to its elements.
 * The scripts first store the handle and the box's values on the tile; a click reads them at that
 * moment, so later changes reach the next click without adding a listener again. The display
 * setters write directly to the elements and leave the click values alone.
 */
#include "lobby/views/TreasureBoxScript.h"

#include "framework/behaviour/ScriptCallback.h"
#include "lobby/views/TileElements.h"
#include "platform/ui/RectTransform.h"

namespace Lobby {
namespace {

ui::RectTransform& RectOf(const engine::Ref<ui::Image>& image, std::string_view field) {
  return *dynamic_cast<ui::RectTransform*>(Need(image, field).GetTransform());
}

}  // namespace

void TreasureBoxScript::Awake() {
  if (ui::Button* button = m_Btn.Get()) {
    // The listener holds a checked reference instead of a bare this, so a click arriving after the
    // tile is gone does nothing.
    const engine::Ref<TreasureBoxScript> self(this);
    button->onClick.AddListener([self] {
      if (self) self->OnClick();
    });
  }
}

void TreasureBoxScript::OnDestroy() {
  // This has to come before m_Btn is dropped below, since the button is reached through that
  // field. It also removes listeners that other code added to the button.
  if (ui::Button* button = m_Btn.Get()) button->onClick.RemoveAllListeners();
  luaFunc = {};
  m_Img = nullptr;
  m_Itm = nullptr;
  m_Btn = nullptr;
  m_title_Txt = nullptr;
  m_time_Txt = nullptr;
  BtmTime = nullptr;
  m_hintImg = nullptr;
}

void TreasureBoxScript::OnClick() {
  // A copy: the script may replace the handle while it runs.
  const ::lua::LuaFunction handle = luaFunc;
  // The argument order is what the script function receives: id, grade, channel, time value, tile.
  // The quality stored by SetGrade is not among them.
  Corvane::CallScriptCallbackIfAlive(handle, m_ugcId, m_grade, m_channel, m_buyTime, this);
}

void TreasureBoxScript::SetBtnInteractable(bool interactable) const {
  Need(m_Btn, "TreasureBoxScript.m_Btn").SetInteractable(interactable);
}

void TreasureBoxScript::SetGrade(const std::string& grade, std::int32_t quality) {
  m_grade = grade;
  m_Qulity = quality;
}

void TreasureBoxScript::ChangeSprite(const std::string& sprite) const {
  Need(m_Img, "TreasureBoxScript.m_Img").SetSprite(sprite);
}

void TreasureBoxScript::ChangeItemSprite(const std::string& sprite) const {
  Need(m_Itm, "TreasureBoxScript.m_Itm").SetSprite(sprite);
}

void TreasureBoxScript::SetItemSpriteSize(float width, float height) const {
  RectOf(m_Itm, "TreasureBoxScript.m_Itm").SetSizeDelta({width, height});
}

void TreasureBoxScript::SetItemSpritePossition(float x, float y) const {
  RectOf(m_Itm, "TreasureBoxScript.m_Itm").SetAnchoredPosition({x, y});
}

void TreasureBoxScript::ChangeTitle(const std::string& title) const {
  Need(m_title_Txt, "TreasureBoxScript.m_title_Txt").SetText(title);
}

void TreasureBoxScript::ChangeTime(const std::string& hours, const std::string& minutes,
                                   const std::string& seconds) const {
  // For example "01", "05" and "9" give "01:05:9".
  if (ui::Text* text = m_time_Txt.Get()) text->SetText(hours + ":" + minutes + ":" + seconds);
}

void TreasureBoxScript::ShowTime(bool shown) const { SetShown(BtmTime, "TreasureBoxScript.BtmTime", shown); }

void TreasureBoxScript::ShowHint(bool shown) const { SetShown(m_hintImg, "TreasureBoxScript.m_hintImg", shown); }

bool TreasureBoxScript::GetHintActive() const {
  // This asks about the whole hierarchy, so it can be false after ShowHint(true) while a parent
  // object is inactive.
  return Need(m_hintImg, "TreasureBoxScript.m_hintImg").ActiveInHierarchy();
}

}  // namespace Lobby
