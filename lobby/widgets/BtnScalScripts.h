#pragma once
// A press animation for a button: on press it shrinks (or grows) to `Scale` and, in the tweened
// mode, moves so that the chosen bottom corner stays in place; once released after the press tween
// has finished, it tweens back. Each half takes `time` / 2 seconds. In the two instant modes
// (`parentBool`: the parent's scale; `m_IsScale`: the fixed scale `m_Scale`) the press holds until
// the object is disabled, and later presses do nothing. A press plays the click sound.
// Disabling undoes everything at once. Main thread only.
#include <string>

#include "platform/engine/Component.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace Lobby {

class BtnScalScripts : public engine::Behaviour, public ui::IPointerDownHandler, public ui::IPointerUpHandler {
 public:
  enum class PageCenter : std::int32_t { LeftBottom = 0, RightBottom = 1 };

  float Scale = 0.0f;
  float time = 0.0f;
  bool parentBool = false;
  bool IsMusic = true;
  std::string MusicName = "Sound_UI_OkButton";
  float nowScale = 1.0f;
  bool m_IsScale = false;
  PageCenter pageCenter = PageCenter::LeftBottom;

  void OnPointerDown(ui::PointerEventData& data) override;
  void OnPointerUp(ui::PointerEventData& data) override;

  [[nodiscard]] bool IsHeld() const noexcept { return click; }

  // "Scale", "time", "parentBool", "m_IsScale", "pageCenter" (0 left bottom, 1 right bottom),
  // "IsMusic", "MusicName", "nowScale".
  void ReadProperties(const engine::PropertyMap& p) override;

 protected:
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  // The shift that keeps the corner in place at `Scale`, signed for the press (down and inwards).
  [[nodiscard]] engine::Vector2 PressShift() const noexcept;

  engine::Vector3 lastScale;
  engine::Vector2 lastPos;
  float w = 0.0f;
  float h = 0.0f;
  engine::Vector2 m_Scale;
  engine::Ref<ui::RectTransform> rectTransform;
  bool click = false;
  bool playClickDoT = false;  // a press animation started and not yet undone
  bool playUpDoT = true;      // no release animation may start
  bool init = false;
};

}  // namespace Lobby
