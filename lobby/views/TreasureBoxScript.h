#pragma once
// A treasure-box tile: box and content pictures, a title, a countdown and a hint mark. At creation
// it adds one listener to m_Btn; a click calls the stored handle, when alive, with the box's id,
// grade, channel, time value and the tile itself. At destruction it clears the button's listeners
// and drops its handle and elements. Elements an operation needs must be assigned (a script error
// names the missing field); ChangeTime skips a missing countdown text. Main thread only.
#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/lua/LuaRef.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace Lobby {

class TreasureBoxScript : public engine::Behaviour {
 public:
  engine::Ref<ui::Image> m_Img;
  engine::Ref<ui::Image> m_Itm;
  engine::Ref<ui::Button> m_Btn;
  engine::Ref<ui::Text> m_title_Txt;
  engine::Ref<ui::Text> m_time_Txt;
  engine::Ref<engine::GameObject> BtmTime;
  engine::Ref<engine::GameObject> m_hintImg;
  std::int32_t m_ugcId = 0;
  float m_buyTime = 0.0f;
  std::string m_grade;
  std::string m_channel;
  ::lua::LuaFunction luaFunc;
  std::int32_t m_Qulity = 0;

  void AddBtnListener(const ::lua::LuaFunction& func) { luaFunc = func; }
  void RemoveBtnLinstener() { luaFunc = {}; }
  void SetBtnInteractable(bool interactable) const;
  void SetGrade(const std::string& grade, std::int32_t quality);
  [[nodiscard]] const std::string& GetGrade() const noexcept { return m_grade; }
  void SetBugTime(float time) noexcept { m_buyTime = time; }
  [[nodiscard]] float GetBugTime() const noexcept { return m_buyTime; }
  void SetUGCID(std::int32_t id) noexcept { m_ugcId = id; }
  [[nodiscard]] std::int32_t GetUGCID() const noexcept { return m_ugcId; }
  void SetChannel(const std::string& channel) { m_channel = channel; }
  [[nodiscard]] const std::string& GetChannel() const noexcept { return m_channel; }
  void ChangeSprite(const std::string& sprite) const;
  void ChangeItemSprite(const std::string& sprite) const;
  void SetItemSpriteSize(float width, float height) const;
  void SetItemSpritePossition(float x, float y) const;
  void ChangeTitle(const std::string& title) const;
  // "hours:minutes:seconds", the strings as given (no zeros added, nothing checked).
  void ChangeTime(const std::string& hours, const std::string& minutes, const std::string& seconds) const;
  void ShowTime(bool shown) const;
  void ShowHint(bool shown) const;
  [[nodiscard]] bool GetHintActive() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnClick();
};

}  // namespace Lobby
