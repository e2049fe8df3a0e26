/*
 * Tests shop cards, tabs and the model drag area the way scripts use them. Config tables are
 * written into a scratch folder, Lua reads them back through Corvane.Util and fills the cards, and
 * taps and drags at screen points are checked by the notes that the callbacks leave. The fixture
 * points the bundle path at that folder before anything else, and a test must write its tables
 * before a script asks for a list.
 */
#include "framework/config/AppConst.h"
#include "lobby/tests/LobbyScriptFixture.h"
#include "lobby/tests/ShopTables.h"
#include "lobby/views/ShopFootBall.h"
#include "lobby/views/Shop_itemPrefab.h"
#include "lobby/views/TagStatePrefab.h"
#include "platform/engine/tests/TestSupport.h"

namespace Lobby {
namespace {

using testing_support::Goods;
using testing_support::WriteShopTables;

class Shop : public testing_support::LobbyScriptFixture {
 protected:
  // Members are built before the constructor body runs, so folder already exists here although it
  // is declared last. The path is shared by the whole program and is set again for each test.
  Shop() { Corvane::AppConst::bundlePath() = folder.Path().string(); }

  // A card whose buy button sits at `x` and whose own button at `x` + 200 (500 below).
  Shop_itemPrefab* Card(float x) {
    engine::GameObject* go = Tile("Card");
    // Front and Back have to be the card's first two children, because greying and hiding go by
    // child position. The sold-out text hangs directly on the card, so it stays visible when those
    // two are hidden.
    engine::GameObject* front = Part<engine::GameObject>("Front", go);
    engine::GameObject* back = Part<engine::GameObject>("Back", go);
    auto* card = go->AddComponent<Shop_itemPrefab>();
    card->m_BuyBtn = Part<ui::Button>("Buy", front, {x, 0});
    card->m_ItemBtn = Part<Corvane::UIButtonEvent>("Item", front, {x, -300});
    card->m_ItemNameText = Part<ui::Text>("Name", front);
    card->m_PriceText = Part<ui::Text>("Price", back);
    card->m_CurrImage = Part<ui::Image>("Coin", back);
    card->m_CurShiYongImg = Part<ui::Image>("InUse", back);
    card->m_Suo = Part<ui::Image>("Lock", back);
    card->m_TipTex = Part<ui::Text>("SoldOut", go);
    go->SetActive(true);
    return card;
  }

  engine::testing_support::ScratchFolder folder{"lobby-shop"};
};

TEST_F(Shop, CardsFilledFromTheShopTableReportOneClickPerButtonEvenWhenRefilled) {
  WriteShopTables({Goods("11", "Striker", "3", "12.5"), Goods("12", "Keeper", "1", "300")});
  Shop_itemPrefab* cards[] = {Card(-300), Card(300)};
  SetGlobal("card1", cards[0]);
  SetGlobal("card2", cards[1]);
  Frame();
  // Hero names are first mapped by row Id, so an item button can look its name up at click time.
  // Each pass of the loop has its own local card, which keeps the callbacks from reading another
  // card's price or id. The cards get types 0 and 1; type 1 does not touch the buy button, so card
  // 2 can still be bought.
  const char* fill = R"(
    local cards = {card1, card2}
    local heroes = {}
    for _, row in ipairs(Corvane.Util.GetShopRoleNameList()) do heroes[row.Id] = row.ResName end
    for i, row in ipairs(Corvane.Util.GetShopList()) do
      local card = cards[i]
      card:SetItemId(row.Id)
      card:SetItemName(row.Name)
      card:SetPrice(tostring(row.Price), row.Price)
      card:SetQuality(nil, row.Quality, nil)
      card:SetCurType(i - 1)
      card:SetBuyBtn('buy_' .. row.Id, function(b) note('buy ' .. b.gameObject.name .. ' ' .. card.m_Price) end)
      card:SetItemBtn('item_' .. row.Id, function(b) note('show ' .. heroes[card.m_ItemId]) end)
    end)";
  Run(fill);
  Run(fill);  // the shop screen filled again: still one request per click
  Tap(Screen({-300, 0}));
  Tap(Screen({300, 0}));
  Tap(Screen({-300, -300}));
  // The setters rename the buttons, which is why the callback sees buy_11. The prices arrive as
  // 12.5 and 300, without a trailing .0.
  EXPECT_EQ(Seen(), "buy buy_11 12.5,buy buy_12 300,show Hero_Kestrovan");
  EXPECT_EQ(cards[0]->m_ItemName, "Striker");
  EXPECT_EQ(cards[0]->m_quality, 3);
  EXPECT_EQ(cards[1]->m_PriceText->GetText(), "300");

  // Display modes: 1 leaves the buy button as 2 set it; any other value is "not owned".
  struct Case {
    std::vector<int> modes;
    bool buy, coin, inUse, lock;
  };
  // State carries over from case to case on the same card. The second case therefore begins with 2
  // to turn buying off, and then shows that 1 leaves it off while hiding the in-use mark.
  const Case cases[] = {{{2}, false, false, true, false},
                        {{2, 1}, false, false, false, false},
                        {{5}, true, true, false, true},
                        {{0}, true, true, false, true}};
  for (const Case& c : cases) {
    for (int mode : c.modes) Run("card1:SetCurType(" + std::to_string(mode) + ")");
    EXPECT_EQ(Run("return tostring(card1.BuyBtnState)"), c.buy ? "true" : "false") << c.modes.back();
    EXPECT_EQ(cards[0]->m_CurrImage->GetGameObject()->ActiveSelf(), c.coin) << c.modes.back();
    EXPECT_EQ(cards[0]->m_CurShiYongImg->GetGameObject()->ActiveSelf(), c.inUse) << c.modes.back();
    EXPECT_EQ(cards[0]->m_Suo->GetGameObject()->ActiveSelf(), c.lock) << c.modes.back();
  }

  // A released handle still renames, attaches nothing and leaves the earlier listener.
  const ::lua::LuaFunction released = ReleasedHandle();
  cards[1]->SetBuyBtn("renamed", released);
  Tap(Screen({300, 0}));
  EXPECT_EQ(cards[1]->m_BuyBtn->GetGameObject()->GetName(), "renamed");
  // The earlier callback reads the button's name when clicked, so it reports the new name.
  EXPECT_EQ(Seen(), "buy renamed 300");
}

TEST_F(Shop, ATableThatCannotLoadFailsTheScriptCallWithItsReason) {
  // The quality is left empty, which the numeric column cannot accept.
  WriteShopTables({Goods("11", "Striker", "", "1")});
  // The message must name the column at fault. The last argument of find asks for a plain text
  // search instead of a pattern.
  EXPECT_EQ(Run("local ok, err = pcall(Corvane.Util.GetShopList) return tostring(ok) .. ' ' .. "
                "tostring(err:find('Quality', 1, true) ~= nil)"),
            "false true");
}

TEST_F(Shop, PulseRunsOnceAtATimeAndStopsWhereKilled) {
  Shop_itemPrefab* card = Card(0);
  SetGlobal("card", card);
  Frame();
  engine::Transform* t = card->GetTransform();
  Run("card:SetTween(1.2, 0.1, 1.0)");
  Frame();
  // Had this call been obeyed, the scale would settle at 3 and not at 1.
  Run("card:SetTween(3.0, 0.1, 3.0)");  // during the pulse: ignored
  for (int i = 0; i < 12; ++i) Frame();
  EXPECT_NEAR(t->LocalScale().x, 1.0f, 1e-4f);
  Run("card:SetTween(1.5, 0.2, 1.0)");  // after it: a new pulse from the current scale
  // Three frames are 0.06 s of a 0.2 s rise, so Kill lands partway between 1 and 1.5.
  for (int i = 0; i < 3; ++i) Frame();
  Run("card:Kill()");
  const float held = t->LocalScale().x;
  EXPECT_GT(held, 1.0f);
  EXPECT_LT(held, 1.5f);
  // 0.6 s is ample for the rest of the pulse, so an unchanged scale means that nothing is still
  // driving it.
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_FLOAT_EQ(t->LocalScale().x, held);

  // Greying reaches the direct children of the first two children only; the tip hides both.
  Run("card:SetIsGray(true) card:SetTipActive(true)");
  // The buy button is a child of Front and the price a child of Back, so the two checks cover both
  // branches.
  EXPECT_EQ(card->m_BuyBtn->GetComponent<ui::Image>()->GetColor(), (engine::Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_EQ(card->m_PriceText->GetColor(), (engine::Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_FALSE(t->GetChild(0)->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(card->m_TipTex->GetGameObject()->ActiveSelf());
}

TEST_F(Shop, TabsAndTheModelAreaTalkToTheShopScript) {
  engine::GameObject* go = Tile("Tab");
  auto* tab = go->AddComponent<TagStatePrefab>();
  tab->m_NowButton = Part<ui::Button>("Heroes", go, {-300, 0});
  tab->m_SelectImg = Part<ui::Image>("On", go, {0, 300});
  tab->m_NowImg = Part<ui::Image>("Off", go, {0, 300});
  tab->m_SelectTex = Part<ui::Text>("OnText", go);
  tab->m_NowTex = Part<ui::Text>("OffText", go);
  tab->m_SelectObj = Part<engine::GameObject>("Selected", go);
  tab->m_NowObj = Part<engine::GameObject>("Unselected", go);
  go->SetActive(true);
  tab->m_SelectImg->SetSprite("kept");
  // The area reaches from x = 200 to 400, so the drag from 300 to 360 stays inside it.
  auto* area = Control<ui::Image>("Model", root, {300, 0}, {200, 200})->GetGameObject();
  area->AddComponent<ShopFootBall>();
  SetGlobal("tab", tab);
  Frame();

  // The handlers are plain functions of the table and take the value as their first argument; a
  // self passed ahead of it would be noted as a table and not as true. The second SetNowStateClick
  // must replace the first, or a tap would also note old.
  Run(R"(
    UIShopCtrl = {}
    function UIShopCtrl.OnBeginDrag(v) note('begin ' .. tostring(v)) end
    function UIShopCtrl.OnDrag(v) drags = (drags or 0) + 1 end
    function UIShopCtrl.OnEndDrag(v) note('end ' .. tostring(v) .. ' ' .. drags) end
    tab.m_ShopId = 4
    tab:SetNowStateClick(function(b) note('old') end)
    tab:SetNowStateClick(function(b) note('tab ' .. tab.m_ShopId .. ' ' .. b.gameObject.name) end)
    tab:SetInfo(nil, 'ignored', 'Heroes')
    tab:SetState(true))");
  Tap(Screen({-300, 0}));
  Press(Screen({300, 0}));
  Move(Screen({330, 0}));
  // The first move both begins the drag and counts as one, so with this one the end handler
  // reports 2.
  Move(Screen({360, 0}));
  Release(Screen({360, 0}));
  EXPECT_EQ(Seen(), "tab 4 Heroes,begin true,end true 2");
  EXPECT_EQ(tab->m_SelectImg->Sprite(), "kept");  // no selected sprite: only the texts change
  EXPECT_EQ(tab->m_NowTex->GetText(), "Heroes");
  EXPECT_TRUE(tab->m_SelectObj->ActiveSelf());
  EXPECT_FALSE(tab->m_NowObj->ActiveSelf());
}

}  // namespace
}  // namespace Lobby
