#pragma once
// A simple loading bar for scenes: a title text and a bar drawn by fill amount, shown and hidden
// piece by piece. It hides its own object when created. A call whose text or image is not set does
// nothing; show and hide act only when the state differs. Main thread only.
#include <string>

#include "platform/engine/Component.h"
#include "platform/ui/Graphic.h"

namespace Corvane {

class StartGameLoadingCtrl : public engine::Behaviour {
 public:
  // The component created last; null once it is destroyed.
  static inline StartGameLoadingCtrl* Instance = nullptr;

  engine::Ref<ui::Text> m_titleTxt;  // editor fields
  engine::Ref<ui::Image> m_slider;

  void SetLoadingShowHide(bool show);
  void SetTitle(std::string text);
  void SetTitleShowHide(bool show);
  void SetSliderValue(float value);
  void SetSliderShowHide(bool show);

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace Corvane
