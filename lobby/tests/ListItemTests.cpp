/*
 * Drives the lobby's list entries for mail, rewards, titles, goal records, servers and stalls from
 * Lua, and checks the result on the C++ side. Tiles are built inactive, given their components and
 * elements, activated and then published as Lua globals for the scripts to fill. Script handles
 * leave notes that Seen() joins and clears, so one string shows which handles ran, in which order
 * and with what. The tests that tap run a frame first, and taps hit by screen position, so the
 * layout of the elements matters.
 */
#include "framework/facade/AppFacade.h"
#include "framework/storage/DataManager.h"
#include "lobby/tests/LobbyScriptFixture.h"
#include "lobby/views/EmailPrefab.h"
#include "lobby/views/ItemCells.h"
#include "lobby/views/RecordJinqiuScripts.h"
#include "lobby/views/ServerPrefab.h"
#include "lobby/views/StallPrefab.h"
#include "lobby/views/TitleCells.h"

namespace Lobby {
namespace {

class ListItems : public testing_support::LobbyScriptFixture {
 protected:
  ListItems() {
    // A bare pointer for the tests to read through; the fixture never deletes it.
    store = Corvane::AppFacade::Instance().AddManager<Corvane::DataManager>("DataManager");
    store->SetID("p7");
  }
  // A mail entry named `name`: its body button at `x`, the sender button at `x` + 200.
  EmailPrefab* Mail(const char* name, float x) {
    engine::GameObject* go = Tile(name);
    auto* mail = go->AddComponent<EmailPrefab>();
    mail->m_BgBtn = Part<ui::Button>("Body", go, {x, 0});
    mail->m_PlayerBtn = Part<ui::Button>("Sender", go, {x + 200, 0});
    // From here on the elements take Part's default place, a 100 by 100 square at the centre. An
    // entry that is tapped therefore needs its buttons away from x = 0.
    mail->m_EmailTittle = Part<ui::Text>("Title", go);
    mail->m_Tip = Part<ui::Text>("Tip", go);
    mail->m_BgIcon = Part<ui::Image>("Kind", go);
    mail->m_PlayerFrame = Part<ui::Image>("Frame", go);
    mail->m_Emailyidu = Part<ui::Image>("Read", go);
    // Looping over the addresses writes into the component's own fields, not into copies.
    for (auto* bg : {&mail->m_bg1, &mail->m_bg2, &mail->m_bg3}) *bg = Part<ui::Image>("Bg", go);
    go->SetActive(true);
    return mail;
  }
  Corvane::DataManager* store = nullptr;
};

TEST_F(ListItems, MailBodyClickRunsTheHandleThenRecordsTheMailOpenedUnderItsName) {
  EmailPrefab* first = Mail("mail_31", -300);
  EmailPrefab* twin = Mail("mail_31", 300);  // entries named alike share one flag
  SetGlobal("mail", first);
  SetGlobal("twin", twin);
  Frame();
  EXPECT_FALSE(first->m_Emailyidu->GetGameObject()->ActiveSelf());

  Tap(Screen({-300, 0}));  // no handle yet: not marked
  // -1 is the answer for a name with nothing stored, so this tap left no flag behind.
  EXPECT_EQ(store->GetIntData("mail_31", false), -1);
  // The handle renames its entry: the flag still goes under the name read before it ran.
  Run(R"(
    mail:SetBgFunc(function(go)
      note('open ' .. go.name)
      go.name = 'renamed'
    end)
    mail:SetPlayerFunc(function(...) note('sender ' .. select('#', ...)) end))");
  Tap(Screen({-300, 0}));
  // The sender button is at -300 + 200 = -100. Its handle is called without arguments, so
  // select('#', ...) gives 0.
  Tap(Screen({-100, 0}));
  EXPECT_EQ(Seen(), "open mail_31,sender 0");
  EXPECT_EQ(store->GetIntData("mail_31", false), 1);
  EXPECT_EQ(store->GetIntData("renamed", false), -1);
  // With false as the second argument the key is the player's ID followed by the name.
  EXPECT_EQ(store->StoredKey("mail_31", false), "p7mail_31");

  // A flag already above 0 stays; 0 or less becomes 1.
  struct Case {
    int stored;
    int after;
  };
  for (const Case& c : {Case{5, 5}, Case{0, 1}, Case{-3, 1}}) {
    store->SaveIntDate("mail_31", c.stored, false);
    // The twin is used because the first entry is now called 'renamed' and would no longer write
    // under mail_31.
    Run("twin:SetEmailState()");
    EXPECT_EQ(store->GetIntData("mail_31", false), c.after) << c.stored;
  }
}

TEST_F(ListItems, MailTagsItsTitleOnceAndShowsItsKind) {
  EmailPrefab* mail = Mail("mail_1", 0);
  SetGlobal("mail", mail);
  // The test keeps no pointer of its own to the atlas; the Lua global holds it.
  SetGlobalShared("atlas", std::make_shared<engine::SpriteAtlas>("mail", std::set<std::string, std::less<>>{"a", "b", "c"}));
  // The second ChangeSp repeats the colour with a nil atlas. The texts must still end with one
  // colour tag, not a tag inside a tag, and the third background must keep the sprite from the
  // first call.
  Run("mail:SetEmailTittle('Reward') mail:SetTip('3 days') mail:ChangeSp('a', 'b', 'c', atlas, 'ffcc00') "
      "mail:ChangeSp('a', 'b', 'c', nil, 'ffcc00')");
  EXPECT_EQ(mail->m_EmailTittle->GetText(), "<color=#ffcc00>Reward</color>");
  EXPECT_EQ(mail->m_Tip->GetText(), "<color=#ffcc00>3 days</color>");
  EXPECT_EQ(mail->m_bg3->Sprite(), "c");

  Run("mail:SetState(2)");
  EXPECT_TRUE(mail->m_PlayerFrame->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(mail->m_Tip->GetGameObject()->ActiveSelf());
  Run("mail:SetState(3)");  // changes nothing
  // Still hidden from state 2; if 3 were handled like 1, the icon would be showing here.
  EXPECT_FALSE(mail->m_BgIcon->GetGameObject()->ActiveSelf());
  Run("mail:SetState(1)");
  EXPECT_FALSE(mail->m_PlayerFrame->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(mail->m_BgIcon->GetGameObject()->ActiveSelf());
}

TEST_F(ListItems, RewardItemAndTitleCellsFilledFromScripts) {
  // One object carries all three components, each with its own elements, and scripts reach them
  // through separate globals.
  engine::GameObject* go = Tile("Reward");
  auto* reward = go->AddComponent<RewardItemPrefab>();
  reward->m_ItemCountTex = Part<ui::Text>("Count", go);
  reward->m_qualityImg = Part<ui::Image>("Quality", go);
  auto* item = go->AddComponent<ItemPrefab>();
  item->m_ItemIcon = Part<ui::Image>("Icon", go);
  item->m_ItemFrame = Part<ui::Image>("Frame", go);
  item->m_ItemName = Part<ui::Text>("Name", go);
  item->m_ItemNum = Part<ui::Text>("Num", go);
  auto* title = go->AddComponent<DesignationPrefab>();
  title->m_Biaoji = Part<ui::Image>("Worn", go);
  for (int i = 0; i < 3; ++i) title->m_Start.emplace_back(Part<ui::Image>("Star", go));
  go->SetActive(true);
  SetGlobal("reward", reward);
  SetGlobal("item", item);
  SetGlobal("title", title);

  // The values are joined without separators: count 12, name Boots, quality 3 and count text 12
  // give 12Boots312. The nil atlas does not stop the quality image from taking its sprite name.
  EXPECT_EQ(Run("reward:SetItemCount(12) reward:SetItemName('Boots') reward:SetQuality(3, 'purple', nil) "
                "return reward.m_ItemCount .. reward.m_ItemName .. reward.m_Quality .. reward.m_ItemCountTex.text"),
            "12Boots312");
  EXPECT_EQ(reward->m_qualityImg->Sprite(), "purple");
  Run("item:SetItemNum(4) item:SetGray(true)");
  EXPECT_EQ(item->m_ItemNum->GetText(), "4");
  EXPECT_EQ(item->m_ItemName->GetColor(), (engine::Color{0.5f, 0.5f, 0.5f, 1}));

  struct Case {
    int stars;
    std::vector<bool> shown;
  };
  // With three stars, 0 hides them all, 2 shows the first two, and 9 shows all three without
  // running past the end of the list.
  for (const Case& c : {Case{0, {false, false, false}}, Case{2, {true, true, false}}, Case{9, {true, true, true}}}) {
    Run("title:SetStartNum(" + std::to_string(c.stars) + ")");
    std::vector<bool> shown;
    for (const auto& star : title->m_Start) shown.push_back(star->GetGameObject()->ActiveSelf());
    EXPECT_EQ(shown, c.shown) << c.stars;
  }
  EXPECT_EQ(Run("return #title.m_Start"), "3");
  // The mark is hidden for 1 and shown for 0, so a caller passing a plain on/off flag gets the
  // reverse.
  Run("title:SetSelect(1)");
  EXPECT_FALSE(title->m_Biaoji->GetGameObject()->ActiveSelf());
  Run("title:SetSelect(0)");
  EXPECT_TRUE(title->m_Biaoji->GetGameObject()->ActiveSelf());
}

TEST_F(ListItems, RecordServerAndStallButtonsCallTheirHandles) {
  engine::GameObject* go = Tile("Goal");
  auto* goal = go->AddComponent<RecordJinqiuScripts>();
  goal->btn = Part<ui::Button>("Replay", go, {-400, 0});
  // Texts and images go to y = 400, clear of the buttons, which are all tapped at y = 0.
  goal->nowBg = Part<ui::Image>("Now", go, {0, 400});
  goal->selectImgBg = Part<ui::Image>("Selected", go, {0, 400});
  auto* server = go->AddComponent<ServerPrefab>();
  server->m_Btn = Part<ui::Button>("Server", go, {0, 0});
  server->m_LiuChang = Part<ui::Text>("Load", go, {0, 400});
  auto* stall = go->AddComponent<StallPrefab>();
  stall->m_Btn1 = Part<ui::Button>("Minus", go, {300, 0});
  stall->m_Btn2 = Part<ui::Button>("Plus", go, {500, 0});
  stall->m_T = Part<ui::Text>("Number", go, {0, 400});
  go->SetActive(true);
  SetGlobal("goal", goal);
  SetGlobal("server", server);
  SetGlobal("stall", stall);
  Frame();

  // Disposing this handle leaves the global function itself usable, and Seen() still calls it
  // below.
  const ::lua::LuaFunction released = ReleasedHandle();
  Run(R"(
    goal:SetBtnClick(function(go) note('replay ' .. go.name) end)
    goal.SelectState = true
    server:SetServerName('East 1', '10.0.0.1:9000')
    server:SetLuaFunc(function(b) note('old') end)
    server:SetLuaFunc(function(b) note('join ' .. b.gameObject.name .. ' ' .. server.m_ServerUrl) end)
    server:SetLiuChang('busy', 'ff0000')
    stall:AddOnClick(function(b) note('first') end)
    stall:AddOnClick(function(b) note(b.gameObject.name .. ' ' .. stall.m_Stall) end)
    stall:SetStall(3))");
  goal->SetBtnClick(released);    // refused: the earlier handle stays
  server->SetLuaFunc(released);   // the same
  for (float x : {-400.0f, 0.0f, 300.0f, 500.0f}) Tap(Screen({x, 0}));
  // Neither 'old' nor 'first' appears, since a later handle replaces the earlier one. Replay
  // passes its game object, the other two pass the button. SetStall ran after AddOnClick, yet the
  // handle prints 3 because it reads m_Stall at the tap.
  EXPECT_EQ(Seen(), "replay Replay,join Server 10.0.0.1:9000,Minus 3,Plus 3");
  EXPECT_EQ(Run("return tostring(goal.SelectState)"), "true");
  EXPECT_TRUE(goal->selectImgBg->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(goal->nowBg->GetGameObject()->ActiveSelf());
  EXPECT_EQ(server->m_LiuChang->GetText(), "<color=#ff0000>busy</color>");
  EXPECT_EQ(stall->m_T->GetText(), "3");
}

}  // namespace
}  // namespace Lobby
