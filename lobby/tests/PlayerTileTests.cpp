/*
 * Exercises the lobby's player tiles through their script setters and checks texts, colours,
 * visible elements and button handles. A tile is built inactive, given its elements, activated and
 * published as a Lua global; where buttons are tapped, a frame runs first. Player names are kept
 * plain in a field and escaped only for display, so the tests compare both forms. Taps hit by
 * screen position, which is why texts and images are laid out away from the buttons under test.
 */
#include <memory>

#include "lobby/tests/LobbyScriptFixture.h"
#include "lobby/views/FirendPrefab.h"
#include "lobby/views/FriendTiles.h"
#include "lobby/views/PlayerHeadPrefab.h"
#include "lobby/views/PlayerInfoPrefab.h"

namespace Lobby {
namespace {

// This is U+200B in UTF-8, a zero-width space. It draws nothing but breaks up a tag typed by a
// player, so rich text does not read it as markup.
const std::string kZw = "\xE2\x80\x8B";  // what escaping puts after a '<'

class PlayerTiles : public testing_support::LobbyScriptFixture {
 protected:
  // A friend entry with every element; its five buttons in a row, the main button on the left.
  FirendPrefab* FriendEntry() {
    engine::GameObject* go = Tile("Friend");
    auto* tile = go->AddComponent<FirendPrefab>();
    // Buttons are 100 wide and 250 apart, so a tap on one centre cannot reach its neighbour.
    tile->m_PlayerInfo = Part<ui::Button>("Info", go, {-500, 0});
    tile->m_InviteBtn = Part<ui::Button>("Invite", go, {-250, 0});
    tile->m_Consent = Part<ui::Button>("Consent", go, {0, 0});
    tile->m_Refuse = Part<ui::Button>("Refuse", go, {250, 0});
    tile->m_AddBtn = Part<ui::Button>("Add", go, {500, 0});
    // Delete sits above the row, while texts and images go below it at y = -300, where no test
    // taps.
    tile->m_DeleteBtn = Part<ui::Button>("Delete", go, {0, 300});
    tile->m_PlayerName = Part<ui::Text>("Name", go, {0, -300});
    tile->m_PlayerState = Part<ui::Text>("State", go, {0, -300});
    tile->m_TipText = Part<ui::Text>("Tip", go, {0, -300});
    tile->m_PlayerIcon = Part<ui::Image>("Icon", go, {0, -300});
    tile->m_PlayerFrame = Part<ui::Image>("Frame", go, {0, -300});
    tile->m_IconBg = Part<ui::Image>("Bg", go, {0, -300});
    tile->m_IconBg1 = Part<ui::Image>("Bg1", go, {0, -300});
    go->SetActive(true);
    return tile;
  }
};

TEST_F(PlayerTiles, FriendEntryFilledFromScriptsReportsEachButtonToItsHandle) {
  FirendPrefab* tile = FriendEntry();
  SetGlobal("tile", tile);
  Frame();
  // Handles given after the first frame are read at click time.
  Run(R"(
    tile:SetPlayerName('Kestrel')
    tile:SetPlayerID(1001)
    tile:SetRoleId(7)
    tile:SetOnClick(function(go) note('info ' .. go.name .. ' ' .. tile.m_PlayerId) end)
    tile:SetInviteOnClick(function(go) note('invite ' .. go.name) end)
    tile:SetConsentOnClick(function(go) note('consent ' .. go.name) end)
    tile:SetRefuseOnClick(function(go) note('refuse ' .. go.name) end)
    tile:SetAddOnClick(function(go) note('add ' .. go.name .. ' ' .. tile.m_PName) end)
    tile:SetDeleteOnClick(function(go) note('delete ' .. go.name .. ' ' .. tile.m_RoleId) end))");
  for (float x : {-500.0f, -250.0f, 0.0f, 250.0f, 500.0f}) Tap(Screen({x, 0}));
  Tap(Screen({0, 300}));
  // Each handle receives its button's object, not the tile's, hence 'Info' and not 'Friend'. The
  // ID, name and role come from the tile's fields, which the setters filled before the taps.
  EXPECT_EQ(Seen(), "info Info 1001,invite Invite,consent Consent,refuse Refuse,add Add Kestrel,delete Delete 7");

  // Situations: which buttons and texts each shows (the invite button is left alone).
  struct Case {
    // Name of the Lua method to call; it also labels a failed check.
    const char* setter;
    bool add, del, refuse, consent, tip, state;
  };
  // The cases run in turn on one tile, so each setter must also undo the one before.
  // SetFriendResult, for example, has to hide the add button that SetAddFriendState left showing.
  const Case cases[] = {{"SetAddFriendState", true, false, false, false, false, false},
                        {"SetFriendResult", false, false, true, true, false, false},
                        {"SetFriend", false, true, false, false, false, true},
                        {"SetFuJin", true, false, false, false, false, false}};
  for (const Case& c : cases) {
    Run(std::string("tile:") + c.setter + "()");
    EXPECT_EQ(tile->m_AddBtn->GetGameObject()->ActiveSelf(), c.add) << c.setter;
    EXPECT_EQ(tile->m_DeleteBtn->GetGameObject()->ActiveSelf(), c.del) << c.setter;
    EXPECT_EQ(tile->m_Refuse->GetGameObject()->ActiveSelf(), c.refuse) << c.setter;
    EXPECT_EQ(tile->m_Consent->GetGameObject()->ActiveSelf(), c.consent) << c.setter;
    EXPECT_EQ(tile->m_TipText->GetGameObject()->ActiveSelf(), c.tip) << c.setter;
    EXPECT_EQ(tile->m_PlayerState->GetGameObject()->ActiveSelf(), c.state) << c.setter;
    EXPECT_TRUE(tile->m_InviteBtn->GetGameObject()->ActiveSelf()) << c.setter;
  }

  // A released handle does nothing and raises no error.
  tile->SetOnClick(ReleasedHandle());
  Tap(Screen({-500, 0}));
  EXPECT_EQ(Seen(), "");
}

TEST_F(PlayerTiles, FriendStateTagsComeFromThePlainNameOnceAndEscapePlayerText) {
  FirendPrefab* tile = FriendEntry();
  SetGlobal("tile", tile);
  // The same state is set twice on purpose: the coloured name is built from the plain name on each
  // call, so the second call must not wrap the tags of the first.
  Run("tile:SetPlayerName('</color>Boss') tile:SetPlayerState('online', 1, '00ff00') tile:SetPlayerState('online', 1, "
      "'00ff00')");
  // The typed '</color>' is broken up after its '<', and one real tag surrounds the whole name.
  // State 1 picks the name's colour; the third argument colours only the state text.
  EXPECT_EQ(tile->m_PlayerName->GetText(), "<color=#3068d3><" + kZw + "/color>Boss</color>");
  EXPECT_EQ(tile->m_PlayerState->GetText(), "<color=#00ff00>online</color>");
  EXPECT_EQ(tile->m_PName, "</color>Boss");
  EXPECT_EQ(Run("tile:SetPlayerState('away', 0, 'aaaaaa') return tile.m_FriendState"), "0");
  // State 0 swaps the name's colour from 3068d3 to 5d5d76 instead of adding a second tag.
  EXPECT_EQ(tile->m_PlayerName->GetText(), "<color=#5d5d76><" + kZw + "/color>Boss</color>");
  EXPECT_EQ(Run("tile:SetPlayerName('Kes') return tile.m_PlayerName.text"), "Kes");  // the plain name back

  // Grey icon; the first atlas is kept for later calls.
  Run("tile:SetPlayerIconState(false)");
  EXPECT_EQ(tile->m_PlayerIcon->GetColor(), (engine::Color{0.5f, 0.5f, 0.5f, 1}));
  SetGlobalShared("first", std::make_shared<engine::SpriteAtlas>("first", std::set<std::string, std::less<>>{"a", "b"}));
  SetGlobalShared("second", std::make_shared<engine::SpriteAtlas>("second", std::set<std::string, std::less<>>{"c", "d"}));
  // The atlases share no names, so the second call tells which one was used: the first atlas gives
  // "" and "b", the second would give "c" and "".
  Run("tile:ChangeSp('a', 'b', first) tile:ChangeSp('c', 'b', second)");
  EXPECT_EQ(tile->m_IconBg->Sprite(), "");  // "c" is not in the first atlas
  EXPECT_EQ(tile->m_IconBg1->Sprite(), "b");

  // A template fault stops the setter with a script error naming the field.
  tile->m_TipText = nullptr;
  // The message holds the script position, the setter and then the missing field. Run returns it
  // as text, so it can be compared like any other result.
  EXPECT_EQ(Run("tile:SetTipInfo('x')"), "error: chunk:1: FirendPrefab:SetTipInfo: FirendPrefab.m_TipText is not set");
}

TEST_F(PlayerTiles, SmallFriendTilesShowTheirSituationsAndCallTheirButtons) {
  engine::GameObject* go = Tile("Request");
  auto* request = go->AddComponent<FriendAddYouPrefab>();
  request->m_PlayerInfo = Part<ui::Button>("Info", go, {-300, 0});
  request->m_Consent = Part<ui::Button>("Yes", go, {0, 0});
  request->m_Refuse = Part<ui::Button>("No", go, {300, 0});
  // The name and grade are moved up because at the default centre they would cover the Yes button.
  request->m_PlayerName = Part<ui::Text>("Name", go, {0, 300});
  request->m_PlayerGradePic = Part<ui::Image>("Grade", go, {0, 300});
  go->SetActive(true);
  engine::GameObject* statusGo = Tile("Status");
  auto* status = statusGo->AddComponent<FriendStatusInfoPrefab>();
  status->m_PlayerState = Part<ui::Text>("State", statusGo, {0, -400});
  status->m_PlayerName = Part<ui::Text>("Name", statusGo, {0, -400});
  statusGo->SetActive(true);
  SetGlobal("request", request);
  SetGlobal("status", status);
  Frame();

  // Hidden by hand first, so that finding it active later proves a script call showed it;
  // otherwise that check would pass without any work done.
  request->m_PlayerName->GetGameObject()->SetActive(false);
  Run(R"(
    request:SetConsentOnClick(function(go) note('yes ' .. go.name) end)
    request:SetRefuseOnClick(function(go) note('no ' .. go.name) end)
    request:SetOnClick(function(go) note('who ' .. go.name) end)
    request:SetPlayerGradePic('gold')
    request:SetFriendResult()
    status:SetPlayerState('in a match', 3, 'ff0000')
    status:SetFuJin())");
  for (float x : {-300.0f, 0.0f, 300.0f}) Tap(Screen({x, 0}));
  // The order follows the taps from left to right, not the order in which the handles were given.
  EXPECT_EQ(Seen(), "who Info,yes Yes,no No");
  EXPECT_TRUE(request->m_PlayerName->GetGameObject()->ActiveSelf());
  EXPECT_EQ(request->m_PlayerGradePic->Sprite(), "gold");
  // SetFuJin ran after SetPlayerState and left both the text and the state number as they were.
  EXPECT_EQ(status->m_PlayerState->GetText(), "<color=#ff0000>in a match</color>");
  EXPECT_EQ(status->m_FriendState, 3);

  // The base tile's setters do nothing.
  engine::GameObject* plain = Tile("Plain");
  auto* base = plain->AddComponent<PlayerBase>();
  // The name element is there so that a setter that did write would show up in its text.
  base->m_PlayerName = Part<ui::Text>("Name", plain);
  plain->SetActive(true);
  SetGlobal("base", base);
  Run("base:SetPlayerName('ignored') base:SetPlayerIcon('x') base:SetPlayerFrame('y')");
  EXPECT_EQ(base->m_PlayerName->GetText(), "");
}

TEST_F(PlayerTiles, HeadTileMovesBetweenSeatsAndCallsItsHandleOncePerClick) {
  engine::GameObject* seats[2];
  for (int i = 0; i < 2; ++i) {
    // The seats' centres are at 0 * 400 - 200 = -200 and 1 * 400 - 200 = 200.
    seats[i] = Part<engine::GameObject>(i == 0 ? "Seat1" : "Seat2", root->GetGameObject(), {i * 400.0f - 200, 0});
    Part<engine::GameObject>("Empty", seats[i]);
  }
  engine::GameObject* go = Tile("Head");
  auto* head = go->AddComponent<PlayerHeadPrefab>();
  // The button lies at the tile's centre and so moves with the tile to whichever seat holds it.
  head->m_PlayerInfo = Part<ui::Button>("Info", go);
  // Its other elements away from the main button, which they would cover.
  for (auto* element : {&head->m_ProgressImg, &head->m_Suo, &head->m_SelectImg})
    *element = Part<ui::Image>("Mark", go, {0, 300});
  head->m_Progress = Part<ui::Text>("Percent", go, {0, 300});
  head->m_PlayerName = Part<ui::Text>("Name", go, {0, 300});
  go->SetActive(true);
  SetGlobal("head", head);
  SetGlobal("seat1", seats[0]);
  SetGlobal("seat2", seats[1]);
  Frame();
  EXPECT_FALSE(head->m_SelectImg->GetGameObject()->ActiveSelf());  // cleared at creation

  // Child 0 is the 'Empty' object made with the seat; a head tile that joins later comes after it,
  // so the index stays valid.
  auto placeholder = [&](int i) { return seats[i]->GetTransform()->GetChild(0)->GetGameObject()->ActiveSelf(); };
  Run("head:SetParent(seat1)");
  EXPECT_FALSE(placeholder(0));
  // Moving on gives the old seat its placeholder back and hides the one in the new seat.
  Run("head:SetParent(seat2)");
  EXPECT_TRUE(placeholder(0));
  EXPECT_FALSE(placeholder(1));
  // The old placeholder has to be shown before the new one is hidden. Here both are the same
  // object, and the other order would leave it visible behind the head.
  Run("head:SetParent(seat2)");  // the same seat: its placeholder ends hidden
  EXPECT_FALSE(placeholder(1));
  EXPECT_EQ(go->GetTransform()->Parent(), seats[1]->GetTransform());
  // The offset is reset on the move, which puts the tile in the middle of the seat, where the next
  // tap lands.
  EXPECT_EQ(dynamic_cast<ui::RectTransform*>(go->GetTransform())->AnchoredPosition(), (engine::Vector2{0, 0}));

  // Three SetClick calls: one click, one call, with the handle kept last.
  Run("head:SetClick(function() note('old') end) head:SetClick(function() note('old2') end) "
      "head:SetClick(function() note('seat ' .. head.m_PlayerId) end) head:SetPlayerID(42)");
  Tap(Screen({200, 0}));
  // SetPlayerID ran after the handle was given; 42 appears because the handle reads the field when
  // it is called.
  EXPECT_EQ(Seen(), "seat 42");

  // The field and the text keep a value above 100 as given, while the bar's fill stops at 1
  // instead of reaching 1.5.
  EXPECT_EQ(Run("head:SetProgress(150) return head.m_LoadingProcess .. ' ' .. head.m_Progress.text"), "150 150%");
  EXPECT_FLOAT_EQ(head->m_ProgressImg->FillAmount(), 1.0f);
  // Only 1 removes the lock; 2 counts as locked just like 0.
  for (const auto& [mine, locked] : {std::pair{0, true}, {1, false}, {2, true}}) {
    Run("head:SetIsMyRole(" + std::to_string(mine) + ")");
    EXPECT_EQ(head->m_Suo->GetGameObject()->ActiveSelf(), locked) << mine;
  }
  Run("head:SetPlayerName('<b>x') head:SetPlayerNameColor(0)");
  EXPECT_EQ(head->m_playerName, "<b>x");
  // Only the shown text is escaped; m_playerName keeps what was typed. Colour code 0 sets the text
  // element's own colour to green and adds no tag to the string.
  EXPECT_EQ(head->m_PlayerName->GetText(), "<" + kZw + "b>x");
  EXPECT_EQ(head->m_PlayerName->GetColor(), (engine::Color{0, 1, 0, 1}));
}

TEST_F(PlayerTiles, LoadingCardLogsAndShowsItsProgress) {
  engine::GameObject* go = Tile("Card");
  auto* card = go->AddComponent<PlayerInfoPrefab>();
  // m_Frame is left unset for the last check, which needs a setter that meets a missing element.
  card->m_Progress = Part<ui::Text>("Percent", go);
  card->m_HeroName = Part<ui::Text>("Hero", go);
  go->SetActive(true);
  SetGlobal("card", card);
  EXPECT_EQ(Run("card:SetProgress(35) card:SetHeroName('Kestrovan') return card.m_LoadingProcess"), "35");
  EXPECT_EQ(card->m_Progress->GetText(), "35%");
  // The logged text has three spaces after the colon, and the check expects them as written.
  EXPECT_TRUE(Logged("ProGress:   35"));
  EXPECT_EQ(Run("card:SetFram('gold')"),
            "error: chunk:1: PlayerInfoPrefab:SetFram: PlayerInfoPrefab.m_Frame is not set");
}

}  // namespace
}  // namespace Lobby
