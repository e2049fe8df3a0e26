/*
 * Checks which object a pointer event reaches and in what order, by letting listeners write to a
 * shared log and comparing it with the expected lines. The fixture builds three overlapping
 * rectangles on two canvases and points journal at its log; the cases then tap, press and move at
 * screen points or ask for a raycast directly. Later cases bring in a graphic that refuses points,
 * a canvas placed in the world and handlers for selection. Events are noted as they arrive, so a
 * case that judges a second step clears the log first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/tests/UiFixture.h"

namespace ui {
namespace {

using testing_support::UiFixture;

// Points at the running fixture's log; null between tests, when Note drops the event.
std::vector<std::string>* journal = nullptr;

// Notes "<object>:<event>" for every pointer event it receives.
class Listener : public engine::Behaviour,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler {
 public:
  void OnPointerEnter(PointerEventData&) override { Note("enter"); }
  void OnPointerExit(PointerEventData&) override { Note("exit"); }
  void OnPointerDown(PointerEventData&) override { Note("down"); }
  void OnPointerUp(PointerEventData&) override { Note("up"); }
  void OnPointerClick(PointerEventData&) override { Note("click"); }

 private:
  void Note(const char* what) {
    if (journal) journal->push_back(GetGameObject()->GetName() + ":" + what);
  }
};

// Screen 1920x1080. Back: 800x600 centred; Front: 200x200 inside Back, left of centre;
// Popup: on a canvas sorted above, 200x200 overlapping Back's right side.
class EventSystemTest : public UiFixture {
 protected:
  EventSystemTest() {
    journal = &log;
    back = Element("Back", root, {0, 0}, {800, 600});
    front = Element("Front", back, {-200, 0}, {200, 200});
    // Popup hangs under its own canvas and not under Back, so entering it does not enter Back,
    // though the two overlap on screen.
    auto* popupCanvasObject = CreateUIObject("PopupCanvas");
    popupCanvas = popupCanvasObject->AddComponent<Canvas>();
    popupCanvas->SetSortingOrder(1);
    popup = Element("Popup", dynamic_cast<RectTransform*>(popupCanvasObject->GetTransform()), {300, 0}, {200, 200});
    for (RectTransform* r : {back, front, popup}) {
      r->GetGameObject()->AddComponent<Image>();
      r->GetGameObject()->AddComponent<Listener>();
    }
    Frame();
  }
  // The log member is destroyed before the base fixture's own destructor runs, so a Listener
  // called from there must find null rather than a dead vector.
  ~EventSystemTest() override { journal = nullptr; }

 public:  // reached from the cases' setup lambdas
  std::vector<std::string> log;
  RectTransform* back = nullptr;
  RectTransform* front = nullptr;
  RectTransform* popup = nullptr;
  Canvas* popupCanvas = nullptr;
};

TEST_F(EventSystemTest, TapsReachTheTopMostElementUnderThePointer) {
  const Vector2 onFront{760, 540};     // Front over Back
  const Vector2 onPopup{1260, 540};    // Popup's canvas over Back
  const Vector2 onBackOnly{960, 780};  // only Back
  const Vector2 nowhere{50, 50};
  struct Case {
    const char* name;
    std::function<void(EventSystemTest&)> setup;
    Vector2 point;
    std::vector<std::string> expected;
  };
  // Enter and exit go to the hit object and its ancestors, which is why Back hears them when Front
  // is hit; down, up and click stop at Front. The closing exits come from the tap ending, since a
  // lifted finger hovers over nothing.
  const Case cases[] = {
      {"child above parent", nullptr, onFront,
       {"Front:enter", "Back:enter", "Front:down", "Front:up", "Front:click", "Front:exit", "Back:exit"}},
      {"higher canvas order wins", nullptr, onPopup,
       {"Popup:enter", "Popup:down", "Popup:up", "Popup:click", "Popup:exit"}},
      {"uncovered part of the back", nullptr, onBackOnly,
       {"Back:enter", "Back:down", "Back:up", "Back:click", "Back:exit"}},
      {"not a raycast target lets the pointer through",
       [](EventSystemTest& t) { t.front->GetGameObject()->GetComponent<Image>()->SetRaycastTarget(false); }, onFront,
       {"Back:enter", "Back:down", "Back:up", "Back:click", "Back:exit"}},
      {"inactive popup is skipped", [](EventSystemTest& t) { t.popup->GetGameObject()->SetActive(false); }, onPopup,
       {"Back:enter", "Back:down", "Back:up", "Back:click", "Back:exit"}},
      {"lower order than the back canvas",
       [](EventSystemTest& t) { t.popupCanvas->SetSortingOrder(-1); }, onPopup,
       {"Back:enter", "Back:down", "Back:up", "Back:click", "Back:exit"}},
      {"empty space", nullptr, nowhere, {}},
  };
  for (const Case& c : cases) {
    if (c.setup) c.setup(*this);
    log.clear();
    Tap(c.point);
    EXPECT_EQ(log, c.expected) << c.name;
    // Undo the setup for the next case.
    front->GetGameObject()->GetComponent<Image>()->SetRaycastTarget(true);
    popup->GetGameObject()->SetActive(true);
    popupCanvas->SetSortingOrder(1);
  }
}

TEST_F(EventSystemTest, ReleaseElsewhereIsNoClickAndHoverFollowsTheMouse) {
  Press({760, 540});
  Move({960, 780});  // slide off Front onto Back: no drag handler, so still a press on Front
  // The release goes to Front, which took the press, but makes no click because the pointer is
  // over Back by then. Back gets no second enter on the way: it was already entered as Front's
  // parent.
  Release({960, 780});
  EXPECT_EQ(log, (std::vector<std::string>{"Front:enter", "Back:enter", "Front:down", "Front:exit", "Front:up",
                                           "Back:exit"}));

  log.clear();
  // Moves without a press from here on. The position is set first and takes effect in the Frame
  // that follows, one hover step at a time.
  engine.GetInput().SetMousePosition({960, 780});
  Frame();
  engine.GetInput().SetMousePosition({760, 540});
  Frame();
  engine.GetInput().SetMousePosition({50, 50});
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"Back:enter", "Front:enter", "Front:exit", "Back:exit"}));

  ASSERT_EQ(EventSystem::RaycastAll({760, 540}).size(), 2u);
  EXPECT_EQ(EventSystem::RaycastAll({760, 540}).front()->GetGameObject()->GetName(), "Front");
}

// Takes pointers only on the left half of its rectangle; remembers the camera it was asked with.
class LeftHalfImage : public Image {
 public:
  [[nodiscard]] bool IsRaycastLocationValid(Vector2 screenPoint, const engine::Camera* eventCamera) const override {
    askedCamera = eventCamera;
    // Local x is measured from the pivot: with Front centred at 760, the point 720 gives -40 and
    // is taken, 800 gives 40 and is refused.
    return GetRectTransform()->InverseTransformPoint({screenPoint.x, screenPoint.y, 0}).x < 0.0f;
  }
  mutable const engine::Camera* askedCamera = nullptr;
};

TEST_F(EventSystemTest, AGraphicCanRefuseAPointInsideItsRectangle) {
  // Front's plain Image would accept the whole rectangle and hide the refusal, so it is taken out
  // of raycasting.
  front->GetGameObject()->GetComponent<Image>()->SetRaycastTarget(false);
  auto* shaped = front->GetGameObject()->AddComponent<LeftHalfImage>();
  EXPECT_EQ(EventSystem::RaycastAll({720, 540}).front()->GetGameObject()->GetName(), "Front");
  EXPECT_EQ(EventSystem::RaycastAll({800, 540}).front()->GetGameObject()->GetName(), "Back");  // right half
  EXPECT_EQ(shaped->askedCamera, nullptr);  // an overlay canvas has no event camera

  auto* camera = engine::GameObject::Create("UICamera")->AddComponent<engine::Camera>();
  canvas->SetWorldCamera(camera);
  static_cast<void>(EventSystem::RaycastAll({720, 540}));
  EXPECT_EQ(shaped->askedCamera, nullptr);  // still an overlay canvas
  canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
  static_cast<void>(EventSystem::RaycastAll({720, 540}));
  EXPECT_EQ(shaped->askedCamera, camera);
  auto* nested = front->GetGameObject()->AddComponent<Canvas>();  // nested canvases use the root's
  EXPECT_EQ(nested->EventCamera(), camera);
}

TEST_F(EventSystemTest, AWorldSpaceCanvasIsHitWhereItsCameraSeesThePointer) {
  // 100 pixels per world unit around the origin; the canvas is a hundredth of a pixel per unit.
  auto* camera = engine::GameObject::Create("UICamera")->AddComponent<engine::Camera>();
  // A half height of 5.4 units shows 10.8 units over 1080 pixels, hence the 100 pixels per unit.
  camera->ReadProperties({{"orthographic", "true"}, {"orthographicSize", "5.4"}});
  camera->GetTransform()->SetPosition({0, 0, -10});
  auto* worldObject = CreateUIObject("WorldCanvas");
  auto* world = worldObject->AddComponent<Canvas>();
  world->SetRenderMode(RenderMode::WorldSpace);
  world->SetWorldCamera(camera);
  // Above Popup's order of 1, as Popup covers the same screen point.
  world->SetSortingOrder(2);
  auto* worldRect = dynamic_cast<RectTransform*>(worldObject->GetTransform());
  worldRect->SetSizeDelta({1920, 1080});
  worldRect->SetPosition({0, 0, 0});
  worldRect->SetLocalScale({0.01f, 0.01f, 0.01f});
  // 300 canvas units times 0.01 is 3 world units, or 300 pixels from 960, so Pad is centred at
  // 1260 and 100 pixels wide.
  RectTransform* pad = Element("Pad", worldRect, {300, 0}, {100, 100});  // 3 units right of the centre
  pad->GetGameObject()->AddComponent<Image>();
  ASSERT_FALSE(EventSystem::RaycastAll({1260, 540}).empty());
  EXPECT_EQ(EventSystem::RaycastAll({1260, 540}).front()->GetGameObject()->GetName(), "Pad");
  // 160 pixels from Pad's centre, beyond its half height of 50 and Popup's of 100, but still
  // inside Back's 300.
  EXPECT_EQ(EventSystem::RaycastAll({1260, 700}).front()->GetGameObject()->GetName(), "Back");  // below the pad
}

// Notes "<object>:select" and "<object>:deselect".
class Selectee : public engine::Behaviour, public ISelectHandler, public IDeselectHandler {
 public:
  void OnSelect(PointerEventData&) override { journal->push_back(GetGameObject()->GetName() + ":select"); }
  void OnDeselect(PointerEventData&) override {
    journal->push_back(GetGameObject()->GetName() + ":deselect");
    if (reselect) EventSystem::Current()->SetSelectedGameObject(GetGameObject());
  }
  // Makes OnDeselect ask for the selection back while the change is still under way.
  bool reselect = false;
};

TEST_F(EventSystemTest, APressSelectsTheHandlerUnderThePointer) {
  auto* frontSelectee = front->GetGameObject()->AddComponent<Selectee>();
  popup->GetGameObject()->AddComponent<Selectee>();
  // The suffix matches both select and deselect, and leaves out the pointer events that Listener
  // writes to the same log.
  const auto selections = [this] {
    std::vector<std::string> only;
    for (const std::string& line : log)
      if (line.ends_with("select")) only.push_back(line);
    return only;
  };
  Tap({760, 540});   // Front
  Tap({1260, 540});  // Popup
  Tap({960, 780});   // Back: no select handler, so nothing stays selected
  EXPECT_EQ(selections(), (std::vector<std::string>{"Front:select", "Front:deselect", "Popup:select", "Popup:deselect"}));
  EXPECT_EQ(EventSystem::Current()->CurrentSelectedGameObject(), nullptr);

  log.clear();
  EventSystem::Current()->SetSelectedGameObject(front->GetGameObject());
  EventSystem::Current()->SetSelectedGameObject(front->GetGameObject());  // already selected
  frontSelectee->reselect = true;  // a handler changing the selection is refused
  // Front hears the deselect first and asks to be selected again; the log shows no second
  // Front:select and Popup ends up selected.
  EventSystem::Current()->SetSelectedGameObject(popup->GetGameObject());
  EXPECT_EQ(log, (std::vector<std::string>{"Front:select", "Front:deselect", "Popup:select"}));
  EXPECT_EQ(EventSystem::Current()->CurrentSelectedGameObject(), popup->GetGameObject());
}

}  // namespace
}  // namespace ui
