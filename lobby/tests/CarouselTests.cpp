#include <cmath>

#include "lobby/tests/LobbyScriptFixture.h"
#include "lobby/views/CenterOnChild.h"
#include "lobby/views/HeroSelection.h"
#include "platform/engine/Camera.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollRect.h"

namespace Lobby {
namespace {

// A 600 x 300 carousel centred on the screen (its pivot at the left edge, so the content's local x
// counts from there) over a grid of five 200-wide cards 20 apart. Each card has a visual with six
// children, the last with the badge image; the selection script notes what it is told.
class Carousel : public testing_support::LobbyScriptFixture {
 protected:
  Carousel() {
    view = Element("Heroes", root, {-300, 0}, {600, 300});
    view->SetPivot({0, 0.5f});
    view->SetAnchoredPosition({-300, 0});
    view->GetGameObject()->AddComponent<ui::Image>();
    scroll = view->GetGameObject()->AddComponent<ui::ScrollRect>();
    scroll->SetVertical(false);
    scroll->SetInertia(false);
    content = Element("Content", view, {0, 0}, {1100, 300});
    content->SetAnchors({0, 0.5f}, {0, 0.5f});
    content->SetPivot({0, 0.5f});
    grid = content->GetGameObject()->AddComponent<ui::GridLayoutGroup>();
    grid->SetCellSize({200, 300});
    grid->SetSpacing({20, 0});
    grid->SetConstraint(ui::GridConstraint::FixedRowCount, 1);
    scroll->SetContent(content);
    for (int i = 0; i < 5; ++i) {
      auto* card = Element("Card", content, {0, 0}, {200, 300});
      card->GetGameObject()->SetName("Hero" + std::to_string(i));
      auto* visual = Element("Visual", card, {0, 0}, {200, 300});
      for (int k = 0; k < 6; ++k) badges[i] = Part<ui::Image>("Part", visual->GetGameObject());
    }
    carousel = view->GetGameObject()->AddComponent<CenterOnChild>();
    SetGlobal("carousel", carousel);
    Run(R"(
      UISelectFootBallerCtrl = {}
      function UISelectFootBallerCtrl.SetRole(card) note(card and card.name or 'none') end)");
    Frame();
  }
  float ContentX() const { return content->LocalPosition().x; }
  void Settle() {
    for (int i = 0; i < 200 && carousel->IsCentering(); ++i) Frame();
  }
  void Drag(float dx) {
    const engine::Vector2 start = Screen({0, 0});
    Press(start);
    Move({start.x + (dx > 0 ? 15.0f : -15.0f), start.y});
    Move({start.x + dx, start.y});
    engine.GetInput().TouchUp(0, {start.x + dx, start.y});
    Frame();
  }

  ui::RectTransform* view = nullptr;
  ui::RectTransform* content = nullptr;
  ui::ScrollRect* scroll = nullptr;
  ui::GridLayoutGroup* grid = nullptr;
  CenterOnChild* carousel = nullptr;
  ui::Image* badges[5] = {};
};

TEST_F(Carousel, InitPlacesEveryCardAndADragCentresTheNearestOne) {
  Run("carousel:Init() carousel:Init()");  // a second Init replaces the positions
  EXPECT_EQ(carousel->ChildrenPositions(), (std::vector<float>{200, -20, -240, -460, -680}));
  EXPECT_EQ(Run("return carousel.CurCenterChildItem.name"), "Hero0");
  EXPECT_FLOAT_EQ(content->GetChild(1)->LocalScale().x, 0.9f);
  EXPECT_EQ(badges[1]->GetColor(), (engine::Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_EQ(badges[0]->GetColor(), (engine::Color{1, 1, 1, 1}));
  EXPECT_EQ(dynamic_cast<ui::RectTransform*>(content->GetChild(1)->GetChild(0))->AnchoredPosition().y, -19.0f);

  content->SetLocalPosition({200, 0, 0});
  Drag(-300);  // content at about -100: card 1 (-20) is nearest
  EXPECT_EQ(Seen(), "Hero1");
  Settle();
  EXPECT_NEAR(ContentX(), -20.0f, 0.01f);
  EXPECT_EQ(carousel->_curCenterChildIndex, 1);
  EXPECT_FLOAT_EQ(content->GetChild(1)->LocalScale().x, 1.0f);
  EXPECT_EQ(badges[1]->GetColor(), (engine::Color{1, 1, 1, 1}));

  // Far past the last card: the last one.
  Drag(-1500);
  Settle();
  EXPECT_EQ(Seen(), "Hero4");
  EXPECT_NEAR(ContentX(), -680.0f, 0.01f);

  // A huge glide rate still lands on the card, never past it.
  carousel->MoveToCenterSpeed = 1000;
  Drag(250);
  EXPECT_EQ(Seen(), "Hero3");
  Frame();
  EXPECT_NEAR(ContentX(), -460.0f, 0.01f);
}

TEST_F(Carousel, ADragWithoutMovementReportsNoCard) {
  Run("carousel:Init()");
  ui::PointerEventData data;
  carousel->OnBeginDrag(data);
  carousel->OnEndDrag(data);
  EXPECT_EQ(Seen(), "none");
  EXPECT_EQ(Run("return tostring(carousel.CurCenterChildItem)"), "nil");
}

TEST_F(Carousel, ArrowsAndCardClicksMoveByWholeCells) {
  Run("carousel:Init() carousel.MoveSpeed = 0.1");
  const float start = content->AnchoredPosition().x;
  struct Case {
    const char* call;
    int index;      // centred afterwards
    float shifted;  // content x from the start, in cells of 220
  };
  const Case cases[] = {{"carousel:LeftBtnClick()", 0, 0},  // at the first card: stays
                        {"carousel:RightBtnClick()", 1, -1},
                        {"carousel:RightBtnClick()", 2, -2},
                        {"carousel:ItemClickFunction(4)", 4, -4},
                        {"carousel:RightBtnClick()", 4, -4},  // at the last card: stays
                        {"carousel:LeftBtnClick()", 3, -3}};
  for (const Case& c : cases) {
    Run(c.call);
    for (int i = 0; i < 8; ++i) Frame();
    EXPECT_EQ(carousel->_curCenterChildIndex, c.index) << c.call;
    EXPECT_NEAR(content->AnchoredPosition().x - start, c.shifted * 220.0f, 0.01f) << c.call;
    EXPECT_FLOAT_EQ(content->GetChild(c.index)->LocalScale().x, 1.0f) << c.call;
  }
  Run("carousel:ItemClickFunction(7)");  // past the cards: moved, and no card is centred
  for (int i = 0; i < 8; ++i) Frame();
  EXPECT_NEAR(content->AnchoredPosition().x - start, -7 * 220.0f, 0.01f);
  EXPECT_EQ(Run("return tostring(carousel.CurCenterChildItem)"), "nil");
}

TEST_F(Carousel, AContentWithoutASuitableLayoutHasNoCards) {
  engine::Object::Destroy(grid);
  content->GetGameObject()->AddComponent<ui::VerticalLayoutGroup>();
  Frame();
  Run("carousel:Init()");
  EXPECT_TRUE(Logged("Horizontal ScrollView is using VerticalLayoutGroup"));
  EXPECT_TRUE(carousel->ChildrenPositions().empty());
  Drag(-200);
  EXPECT_EQ(carousel->_curCenterChildIndex, -1);
  EXPECT_EQ(Seen(), "none");
}

TEST_F(Carousel, PickButtonsLabelsAndTheModelSwipe) {
  engine::GameObject* camera = engine::GameObject::Create("GUICamera");
  camera->AddComponent<engine::Camera>();
  engine::GameObject* labelGo = Part<engine::GameObject>("Label", root->GetGameObject());
  auto* label = labelGo->AddComponent<SelectRolePrefab>();
  EXPECT_FALSE(labelGo->ActiveSelf());  // hidden when created
  EXPECT_NE(label->GUICamera(), nullptr);

  engine::GameObject* pickGo = Tile("Pick");
  auto* pick = pickGo->AddComponent<SelectRoleHead>();
  pick->m_RoleButton = Part<ui::Button>("PickButton", pickGo, {-400, 300});
  engine::GameObject* headGo = Tile("DataHead");
  auto* head = headGo->AddComponent<RoleDataHead>();
  head->m_PlayerBtn = Part<ui::Button>("HeadButton", headGo, {400, 300});
  pickGo->SetActive(true);
  headGo->SetActive(true);
  SetGlobal("pick", pick);
  SetGlobal("head", head);
  Frame();
  // The data head was wired at its first frame without a handle: one given now is never called.
  Run("pick:SetRoleName('Kestrovan') pick:SetRoleButtonOnClick(function(go) note('pick ' .. go.name .. ' ' .. "
      "pick.m_RoleName) end) head:SetOnClick(function() note('head') end)");
  Tap(Screen({-400, 300}));
  Tap(Screen({400, 300}));
  EXPECT_EQ(Seen(), "pick PickButton Kestrovan");
  EXPECT_EQ(Run("return pick:GetBtn().gameObject.name"), "PickButton");

  engine::GameObject* holder = engine::GameObject::Create("Holder");
  engine::GameObject* model = engine::GameObject::Create("Model", holder->GetTransform());
  engine::GameObject* swipe = Control<ui::Image>("Swipe", root, {0, -300}, {400, 200})->GetGameObject();
  auto* roate = swipe->AddComponent<RoleRoate>();
  roate->obj = holder;
  Frame();
  Press(Screen({0, -300}));
  Move(Screen({15, -300}));  // the drag begins
  const float before = model->GetTransform()->LocalEulerAngles().y;
  Move(Screen({35, -300}));  // 20 pixels to the right: -10 degrees
  EXPECT_NEAR(std::remainder(model->GetTransform()->LocalEulerAngles().y - before, 360.0f), -10.0f, 0.01f);
  Frame();  // the finger holds still: no turn
  EXPECT_NEAR(std::remainder(model->GetTransform()->LocalEulerAngles().y - before, 360.0f), -10.0f, 0.01f);
  Release(Screen({35, -300}));
  roate->initialSca = {1, 1, 1};
  roate->ResetRot();
  EXPECT_NEAR(model->GetTransform()->LocalEulerAngles().y, 0.0f, 0.01f);
}

}  // namespace
}  // namespace Lobby
