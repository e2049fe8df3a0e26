/*
 * Builds the whole fight panel in code from a layout given in screen pixels. The small helpers
 * create and place one element each, and BuildFightPanel combines them under a root that stays
 * inactive until every reference is set. Pads hang from a bottom corner while buttons are placed
 * from the bottom left, so the two use different position arithmetic. The caller gets the
 * FightCtrl, through which the controls can be reached.
 */
#include "match/controls/FightPanel.h"

#include "match/controls/FightCtrlCustomCallBacks.h"
#include "match/controls/LocalInput.h"
#include "platform/engine/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace Match {

namespace {

using engine::Vector2;

// Gives null for an object with a plain transform, and callers use the result unchecked, so pass
// only objects made by CreateUIObject.
ui::RectTransform* Rect(engine::GameObject* go) { return dynamic_cast<ui::RectTransform*>(go->GetTransform()); }

// An element of `size` whose centre is `centre` pixels from the parent's centre.
ui::RectTransform* Centred(const char* name, engine::Transform* parent, Vector2 centre, float size) {
  ui::RectTransform* rect = Rect(ui::CreateUIObject(name, parent));
  rect->SetSizeDelta({size, size});
  rect->SetAnchoredPosition(centre);
  return rect;
}

// An element placed by its centre in screen pixels from the bottom-left corner.
ui::RectTransform* OnScreen(const char* name, engine::Transform* parent, Vector2 centre, float size) {
  ui::RectTransform* rect = Rect(ui::CreateUIObject(name, parent));
  // Both anchors sit in the parent's bottom-left corner, which makes the anchored position equal
  // to screen pixels as long as the parent fills the screen.
  rect->SetAnchors({0, 0}, {0, 0});
  rect->SetSizeDelta({size, size});
  rect->SetAnchoredPosition(centre);
  return rect;
}

// The image is what the pointer can hit; without a graphic on the object itself, presses would
// find no target.
ui::Image* Hit(ui::RectTransform* rect) { return rect->GetGameObject()->AddComponent<ui::Image>(); }

// A button with its icon and label children.
template <class B>
B* Button(const char* name, engine::Transform* parent, Vector2 centre, float size) {
  ui::RectTransform* rect = OnScreen(name, parent, centre, size);
  Hit(rect);
  // The icon and label cover the full button, so they are taken out of raycasts to let the root
  // image receive the pointer.
  Centred("Icon", rect, {0, 0}, size)->GetGameObject()->AddComponent<ui::Image>()->SetRaycastTarget(false);
  Centred("Label", rect, {0, 0}, size)->GetGameObject()->AddComponent<ui::Text>()->SetRaycastTarget(false);
  return rect->GetGameObject()->AddComponent<B>();
}

// A pad anchored to a bottom corner (pivot in that corner), as the pads' centre rule expects.
template <class P>
P* Pad(const char* name, engine::Transform* parent, Vector2 centre, float size, PageCenter page, float travel) {
  ui::RectTransform* rect = Rect(ui::CreateUIObject(name, parent));
  const bool right = page == PageCenter::RightBottom;
  rect->SetAnchors({right ? 1.0f : 0.0f, 0}, {right ? 1.0f : 0.0f, 0});
  rect->SetPivot({right ? 1.0f : 0.0f, 0});
  rect->SetSizeDelta({size, size});
  const float screenWidth = static_cast<float>(engine::Screen::Width());
  // The position is that of the pivot corner, not the centre. For a right pad with centre x 1620,
  // size 300 and a screen 1920 wide, x is 1620 - 1920 + 150 = -150, which puts the right edge at
  // 1770 and the centre back at 1620. A left pad with centre 300 gets 300 - 150 = 150. The width
  // is read once, so after a resize a right pad keeps its distance to the right edge.
  rect->SetAnchoredPosition(
      {right ? centre.x - screenWidth + size / 2.0f : centre.x - size / 2.0f, centre.y - size / 2.0f});
  Hit(rect);
  // The knob is a third of the pad, 100 pixels for a pad of 300, and starts at its centre.
  ui::RectTransform* knob = Centred("JoyBar", rect, {0, 0}, size / 3.0f);
  knob->GetGameObject()->AddComponent<ui::Image>()->SetRaycastTarget(false);
  P* pad = rect->GetGameObject()->AddComponent<P>();
  pad->m_CurPage = page;
  pad->m_JoyBar = knob;
  pad->m_maxDis = travel;
  return pad;
}

}  // namespace

FightCtrl* BuildFightPanel(const FightPanelLayout& layout) {
  // Pointer input needs an event system, and an existing one is reused so that there are never two
  // from this call.
  if (ui::EventSystem::Current() == nullptr) engine::GameObject::Create("EventSystem")->AddComponent<ui::EventSystem>();
  engine::GameObject* canvasObject = ui::CreateUIObject("FightPanelCanvas");
  canvasObject->AddComponent<ui::Canvas>();
  engine::GameObject* root = ui::CreateUIObject("FightPanel", canvasObject->GetTransform());
  ui::RectTransform* panelRect = Rect(root);
  // Stretches the panel over the whole canvas, on which the pixel positions of its children rely.
  panelRect->SetAnchors({0, 0}, {1, 1});
  panelRect->SetSizeDelta({0, 0});
  // The panel's fields are set before it wakes.
  root->SetActive(false);
  engine::Transform* parent = root->GetTransform();

  auto* move = Pad<JoystickCtrl>("JoystickCtrl", parent, layout.movePad, layout.movePadSize, PageCenter::LeftBottom,
                                 layout.moveKnobTravel);
  auto* shoot = Pad<ShootJoystickCtrl>("ShootJoystickCtrl", parent, layout.shootPad, layout.shootPadSize,
                                       PageCenter::RightBottom, layout.shootKnobTravel);
  shoot->minShootBallScale = layout.minShootBallScale;
  shoot->cancelSize = layout.cancelSize;
  // The cancel area is twice the image's size: 120 pixels around an image of 60 with the default
  // layout. The image is its child, so hiding the area hides both.
  ui::RectTransform* cancel = Centred("Cancel", shoot->GetTransform(), layout.cancelOffset, layout.cancelSize * 2.0f);
  ui::RectTransform* cancelImage = Centred("CancelImage", cancel, {0, 0}, layout.cancelSize);
  cancelImage->GetGameObject()->AddComponent<ui::Image>()->SetRaycastTarget(false);
  shoot->cancel = cancel;
  shoot->cancel_Image = cancelImage;

  auto* panel = root->AddComponent<FightCtrl>();
  panel->MoveJoy = move;
  panel->ShootJoy = shoot;
  const float size = layout.buttonSize;
  panel->RunBtn = Button<LongButton>("RunBtn", parent, layout.runButton, size);
  panel->GiveMeBallBtn = Button<Lobby::UIButton>("GiveMeBallBtn", parent, layout.giveMeBallButton, size);
  panel->TrackBallBtn = Button<LongButton>("TrackBallBtn", parent, layout.trackBallButton, size);
  // Shares the track button's position, so only one of the two should be visible at a time.
  panel->TripBallBtn = Button<Lobby::UIButton>("TripBallBtn", parent, layout.trackBallButton, size);
  panel->SaveBallBtn = Button<LongButton>("SaveBallBtn", parent, layout.saveBallButton, size);
  panel->ControlBallBtn = Button<Lobby::UIButton>("ControlBallBtn", parent, layout.controlBallButton, size);
  panel->TripBallBtn->GetGameObject()->SetActive(false);
  root->AddComponent<FightCtrlCustomCallBacks>();
  root->AddComponent<LocalInput>();
  // Activation comes last: it lets the components wake and enable with their controls already
  // assigned, which FightCtrl's Awake needs to reach GiveMeBallBtn.
  root->SetActive(true);
  return panel;
}

}  // namespace Match
