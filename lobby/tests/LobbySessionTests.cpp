// One lobby session driven by the lobby's fixture scripts (tests/scripts/LobbySession.lua) and by
// injected pointer events only: the store stand-in signs the player in, the login hands over to
// the scripts, which open the lobby; the player buys in the shop, spins the shop's model, opens a
// mail, picks a room option page and drags the hero carousel to a hero. The state of every view is
// checked at the end.
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "framework/config/AppConst.h"
#include "framework/platformsdk/Init.h"
#include "framework/platformsdk/PlatformSettings.h"
#include "framework/storage/DataManager.h"
#include "lobby/tests/LobbyScriptFixture.h"
#include "lobby/tests/ShopTables.h"
#include "lobby/views/CenterOnChild.h"
#include "lobby/views/EmailPrefab.h"
#include "lobby/views/ShopFootBall.h"
#include "lobby/views/Shop_itemPrefab.h"
#include "lobby/views/TagStatePrefab.h"
#include "lobby/views/UIOpenRoomConfigManager.h"
#include "platform/engine/tests/TestSupport.h"
#include "platform/store/FakeStoreSdk.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RichText.h"
#include "platform/ui/ScrollRect.h"

namespace Lobby {
namespace {

using testing_support::Goods;

// The screens as the lobby's templates lay them out (offsets from the screen's centre): the login
// row at the top, the shop below it (cards at x -700 and -400, the model area at 500), the mail row
// in the middle, the room screen's dropdown at (500, -100), the carousel at the bottom.
class LobbySession : public testing_support::LobbyScriptFixture {
 protected:
  LobbySession() {
    setenv(Corvane::PlatformSettings::kClientIdEnv, "dummyclientid00000", 1);
    setenv(Corvane::PlatformSettings::kClientTokenEnv, "dummy-client-token", 1);
    sdk.signIn = {store::FakeStoreSdk::MakeUser("object-7", "Rin", "dummy-access-token"), {}};
    store::SetCurrent(&sdk);
    Corvane::AppConst::bundlePath() = folder.Path().string();
    testing_support::WriteShopTables({Goods("11", "Striker", "3", "12.5"), Goods("12", "Keeper", "1", "300")});
    data = Corvane::AppFacade::Instance().AddManager<Corvane::DataManager>("DataManager");
    data->SetID("object-7");

    BuildLogin();
    lobby = ui::CreateUIObject("Lobby", root);
    lobby->SetActive(false);
    SetGlobal("lobbyScreen", lobby);
    BuildShop();
    BuildMail();
    BuildRoom();
    BuildCarousel();
    std::ifstream file(LOBBY_SESSION_SCRIPT);
    const std::string script{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    EXPECT_TRUE(Corvane::LuaManager::lua->DoString(script, "@LobbySession.lua").ok);
    Run("shopCards = {shopCard1, shopCard2} mailEntries = {mail1, mail2}");
    Frame();
  }
  ~LobbySession() override {
    store::SetCurrent(nullptr);
    unsetenv(Corvane::PlatformSettings::kClientIdEnv);
    unsetenv(Corvane::PlatformSettings::kClientTokenEnv);
  }

  void BuildLogin() {
    login = ui::CreateUIObject("Login", root);
    auto* init = login->AddComponent<Corvane::Init>();
    init->read = Control<ui::Toggle>("Agree", login->GetTransform(), {-700, 400});
    init->button = Control<ui::Button>("SignIn", login->GetTransform(), {-400, 400});
    SetGlobal("loginScreen", login);
  }
  void BuildShop() {
    engine::GameObject* tabObject = Part<engine::GameObject>("Tab", lobby);
    tab = tabObject->AddComponent<TagStatePrefab>();
    tab->m_NowButton = Part<ui::Button>("Button", tabObject, {-700, 450}, {80, 40});
    tab->m_SelectObj = Part<engine::GameObject>("Selected", tabObject);
    tab->m_NowObj = Part<engine::GameObject>("Unselected", tabObject);
    tab->m_SelectTex = Part<ui::Text>("Label", tab->m_SelectObj.Get());
    tab->m_NowTex = Part<ui::Text>("Label", tab->m_NowObj.Get());
    SetGlobal("shopTab", tab);
    for (int i = 0; i < 2; ++i) {
      const float x = -700.0f + 300.0f * static_cast<float>(i);
      engine::GameObject* go = Part<engine::GameObject>("Card", lobby);
      engine::GameObject* front = Part<engine::GameObject>("Front", go);
      engine::GameObject* back = Part<engine::GameObject>("Back", go);
      auto* card = go->AddComponent<Shop_itemPrefab>();
      card->m_BuyBtn = Part<ui::Button>("Buy", front, {x, 300});
      card->m_ItemBtn = Part<Corvane::UIButtonEvent>("Item", front, {x, 180});
      card->m_ItemNameText = Part<ui::Text>("Name", front);
      card->m_PriceText = Part<ui::Text>("Price", back);
      card->m_CurrImage = Part<ui::Image>("Coin", back);
      card->m_CurShiYongImg = Part<ui::Image>("InUse", back);
      card->m_Suo = Part<ui::Image>("Lock", back);
      cards[i] = card;
    }
    SetGlobal("shopCard1", cards[0]);
    SetGlobal("shopCard2", cards[1]);
    Part<ui::Image>("Model", lobby, {500, 240}, {200, 200})->GetGameObject()->AddComponent<ShopFootBall>();
  }
  void BuildMail() {
    for (int i = 0; i < 2; ++i) {
      engine::GameObject* go = Part<engine::GameObject>("Mail", lobby);
      auto* mail = go->AddComponent<EmailPrefab>();
      mail->m_BgBtn = Part<ui::Button>("Body", go, {-700.0f + 300.0f * static_cast<float>(i), 0});
      mail->m_EmailTittle = Part<ui::Text>("Title", go);
      mail->m_PlayerName = Part<ui::Text>("Sender", go);
      mail->m_Tip = Part<ui::Text>("Tip", go);
      mail->m_BgIcon = Part<ui::Image>("Kind", go);
      mail->m_PlayerFrame = Part<ui::Image>("Frame", go);
      mail->m_Emailyidu = Part<ui::Image>("Read", go);
      mails[i] = mail;
    }
    SetGlobal("mail1", mails[0]);
    SetGlobal("mail2", mails[1]);
  }
  void BuildRoom() {
    engine::GameObject* screen = Part<engine::GameObject>("CreateRoom", lobby);
    room = screen->AddComponent<UIOpenRoomConfigManager>();
    room->dropdown = Part<ui::Dropdown>("Pages", screen, {500, -100});
    const char* titles[] = {"Mode", "Pitch", "Rules"};
    for (int i = 0; i < 3; ++i) {
      pages[i] = Part<engine::GameObject>(titles[i], screen)->AddComponent<DropdownItem>();
      pages[i]->opTitleStr = titles[i];
    }
    room->dropdownItemList = {pages[0], pages[1]};  // the script adds the third
    SetGlobal("room", room);
    SetGlobal("rulesPage", pages[2]);
  }
  // Four 200-wide cards 20 apart in a 600-wide carousel; each card's visual has the badge last.
  void BuildCarousel() {
    auto* view = Element("Heroes", dynamic_cast<ui::RectTransform*>(lobby->GetTransform()), {-300, -350}, {600, 300});
    view->SetPivot({0, 0.5f});
    view->SetAnchoredPosition({-300, -350});
    view->GetGameObject()->AddComponent<ui::Image>();
    auto* scroll = view->GetGameObject()->AddComponent<ui::ScrollRect>();
    scroll->SetVertical(false);
    scroll->SetInertia(false);
    auto* content = Element("Content", view, {0, 0}, {860, 300});
    content->SetAnchors({0, 0.5f}, {0, 0.5f});
    content->SetPivot({0, 0.5f});
    auto* grid = content->GetGameObject()->AddComponent<ui::GridLayoutGroup>();
    grid->SetCellSize({200, 300});
    grid->SetSpacing({20, 0});
    grid->SetConstraint(ui::GridConstraint::FixedRowCount, 1);
    scroll->SetContent(content);
    for (int i = 0; i < 4; ++i) {
      auto* card = Element("Card", content, {0, 0}, {200, 300});
      card->GetGameObject()->SetName("Hero" + std::to_string(i));
      auto* visual = Element("Visual", card, {0, 0}, {200, 300});
      for (int k = 0; k < 6; ++k) (void)Part<ui::Image>("Part", visual->GetGameObject());
    }
    carousel = view->GetGameObject()->AddComponent<CenterOnChild>();
    SetGlobal("heroCarousel", carousel);
  }

  // Completions of the store stand-in arrive in the frames after a request.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      Frame();
      sdk.Pump();
    }
  }
  void Drag(engine::Vector2 from, float dx) {
    Press(from);
    Move({from.x + (dx > 0 ? 15.0f : -15.0f), from.y});
    Move({from.x + dx, from.y});
    Release({from.x + dx, from.y});
  }
  static std::string SessionLog() { return Run("return Session.Log()"); }

  store::FakeStoreSdk sdk;
  engine::testing_support::ScratchFolder folder{"lobby-session"};
  Corvane::DataManager* data = nullptr;
  engine::GameObject* login = nullptr;
  engine::GameObject* lobby = nullptr;
  TagStatePrefab* tab = nullptr;
  Shop_itemPrefab* cards[2] = {};
  EmailPrefab* mails[2] = {};
  UIOpenRoomConfigManager* room = nullptr;
  DropdownItem* pages[3] = {};
  CenterOnChild* carousel = nullptr;
};

TEST_F(LobbySession, ScriptsCarryAPlayerFromTheStoreLoginThroughTheLobbyViews) {
  Tap(Screen({-400, 400}));  // the agreement is not accepted yet: nothing happens
  Frames(2);
  EXPECT_EQ(sdk.signIns, 0);
  Tap(Screen({-700, 400}));
  Tap(Screen({-400, 400}));
  Frames(3);
  ASSERT_EQ(SessionLog(), "login platform,player Rin");
  EXPECT_EQ(Run("return tostring(Session.loggedIn)"), "true");
  EXPECT_FALSE(login->ActiveSelf());
  ASSERT_TRUE(lobby->ActiveSelf());
  Frames(1);

  Tap(Screen({-400, 300}));  // buy the second goods
  Tap(Screen({-700, 180}));  // look at the first
  Drag(Screen({500, 240}), 120);  // spin the model
  EXPECT_EQ(SessionLog(), "buy Keeper,show Hero_Kestrovan,spin,spun");

  Tap(Screen({-700, 0}));
  EXPECT_EQ(SessionLog(), "open mail_31");

  Tap(Screen({500, -100}));
  ASSERT_TRUE(room->dropdown->IsExpanded());
  ASSERT_TRUE(room->dropdown->Choose(2));  // the option row of "Rules"

  carousel->GetTransform()->GetChild(0)->SetLocalPosition({200, 0, 0});
  Drag(Screen({0, -350}), -300);  // the content ends near -100: hero 1 (-20) is nearest
  for (int i = 0; i < 200 && carousel->IsCentering(); ++i) Frame();
  EXPECT_EQ(SessionLog(), "hero Hero1");

  // Shop: filled from the tables; the bought goods shows as owned and in use.
  EXPECT_EQ(cards[0]->m_ItemNameText->GetText(), "Striker");
  EXPECT_EQ(cards[0]->m_PriceText->GetText(), "12.5");
  EXPECT_EQ(cards[1]->m_CurType, 2);
  EXPECT_FALSE(cards[1]->m_BuyBtn->IsInteractable());
  EXPECT_TRUE(cards[1]->m_CurShiYongImg->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(cards[0]->m_BuyBtn->IsInteractable());
  EXPECT_EQ(cards[1]->m_BuyBtn->GetGameObject()->GetName(), "buy_12");
  EXPECT_EQ(tab->m_SelectTex->GetText(), "Heroes");
  EXPECT_TRUE(tab->m_SelectObj->ActiveSelf());
  EXPECT_FALSE(tab->m_NowObj->ActiveSelf());
  // Mail: the opened one recorded for this player; the sender's name shown as typed.
  EXPECT_EQ(data->GetIntData("mail_31", false), 1);
  EXPECT_EQ(data->GetIntData("mail_32", false), -1);
  EXPECT_EQ(mails[0]->m_PlayerName->GetText(), ui::RichText::Escape("Coach <b>"));
  EXPECT_TRUE(mails[0]->m_Tip->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(mails[1]->m_PlayerFrame->GetGameObject()->ActiveSelf());
  // Room: three pages, the chosen one alone shown.
  EXPECT_EQ(room->dropdown->Options(), (std::vector<std::string>{"Mode", "Pitch", "Rules"}));
  EXPECT_EQ(room->dropdown->Value(), 2);
  EXPECT_FALSE(pages[0]->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(pages[1]->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(pages[2]->GetGameObject()->ActiveSelf());
  // Carousel: hero 1 in the middle at full size.
  ASSERT_NE(carousel->CurCenterChildItem(), nullptr);
  EXPECT_EQ(carousel->CurCenterChildItem()->GetName(), "Hero1");
  EXPECT_NEAR(carousel->GetTransform()->GetChild(0)->LocalPosition().x, -20.0f, 0.01f);
  EXPECT_FLOAT_EQ(carousel->CurCenterChildItem()->GetTransform()->LocalScale().x, carousel->CenterScale);
  EXPECT_EQ(Run("return Session.hero .. ' ' .. Session.player .. ' ' .. #Session.bought"), "Hero1 Rin 1");
}

}  // namespace
}  // namespace Lobby
