/*
 * Drives a loading display through its own object and two optional widgets. Awake publishes the
 * component through Instance and switches its object off, so title and bar changes stay out of
 * sight until SetLoadingShowHide(true) is called.
 */
#include "framework/loading/StartGameLoadingCtrl.h"

#include "platform/engine/GameObject.h"

namespace Corvane {
namespace {

void ShowHide(engine::GameObject* object, bool show) {
  if (object != nullptr && object->ActiveSelf() != show) object->SetActive(show);
}

}  // namespace

void StartGameLoadingCtrl::Awake() {
  Instance = this;
  GetGameObject()->SetActive(false);
}

void StartGameLoadingCtrl::OnDestroy() {
  // A component created later may have taken Instance over already, and the comparison keeps an
  // older one's destruction from clearing that pointer.
  if (Instance == this) Instance = nullptr;
}

void StartGameLoadingCtrl::SetLoadingShowHide(bool show) { ShowHide(GetGameObject(), show); }

void StartGameLoadingCtrl::SetTitle(std::string text) {
  if (ui::Text* title = m_titleTxt.Get()) title->SetText(std::move(text));
}

void StartGameLoadingCtrl::SetTitleShowHide(bool show) {
  if (ui::Text* title = m_titleTxt.Get()) ShowHide(title->GetGameObject(), show);
}

void StartGameLoadingCtrl::SetSliderValue(float value) {
  if (ui::Image* slider = m_slider.Get()) slider->SetFillAmount(value);
}

void StartGameLoadingCtrl::SetSliderShowHide(bool show) {
  if (ui::Image* slider = m_slider.Get()) ShowHide(slider->GetGameObject(), show);
}

}  // namespace Corvane
