/*
 * Exercises four lobby pieces through Lua calls: a hero that strikes poses, a treasure box, a
 * turning card and a coin-collect effect. Each fixture builds its object, fills in the component's
 * fields and publishes it as a script global. The tests then call it from script, step frames of
 * 0.02 s, and compare either the C++ state or the string that the script returns. Times in seconds
 * therefore turn into frame counts: 0.5 s is 25 frames.
 */
#include <memory>
#include <string>
#include <vector>

#include "lobby/tests/LobbyScriptFixture.h"
#include "lobby/views/CardTurnOver.h"
#include "lobby/views/RoleCtrl.h"
#include "lobby/views/ShopAnimator.h"
#include "lobby/views/TreasureBoxScript.h"
#include "lobby/views/UICurrencyCollect.h"
#include "platform/engine/Random.h"
#include "platform/engine/animation/AnimatorController.h"
#include "platform/ui/UiTypes.h"

namespace Lobby {
namespace {

using FrameSync::RoleState;

// The shop hero: a machine on a model whose animator has one pose clip.
class ShopPoses : public testing_support::LobbyScriptFixture {
 protected:
  ShopPoses() {
    // Fixes the engine's random sequence, so that waits drawn from it repeat from run to run.
    engine::Random::InitState(3);
    auto* model = engine::GameObject::Create("ShopHero");
    // The model stays inactive while it is put together, so whatever runs on activation finds the
    // controller, both children and RoleCtrl in place.
    model->SetActive(false);
    engine::AnimatorControllerLayer layer{.name = "Base Layer"};
    layer.states = {{.name = "Idle", .motion = std::make_shared<engine::AnimationClip>("Idle", 1.0f, true)},
                    {.name = "YanWu", .motion = std::make_shared<engine::AnimationClip>("YanWu", 1.5f)}};
    auto* anim = model->AddComponent<engine::Animator>();
    anim->SetRuntimeAnimatorController(std::make_shared<engine::AnimatorController>(
        "Shop", engine::AnimatorController::Definition{.layers = {layer}}));
    engine::GameObject::Create("Mesh", model->GetTransform());
    engine::GameObject::Create("Parent", model->GetTransform());
    hero = model->AddComponent<RoleCtrl>();
    model->SetActive(true);
    shop = engine::GameObject::Create("Shop")->AddComponent<ShopAnimator>();
    SetGlobal("hero", hero);
    SetGlobal("shop", shop);
    SetGlobal("anim", anim);
  }
  RoleState Current() const { return hero->m_fsm->CurrRoleStateEnum(); }
  // Frames until the machine's id is not `state` (at most `limit`).
  int FramesWhile(RoleState state, int limit = 500) {
    // If the state never changes the loop gives up and returns the limit, so a stuck machine shows
    // up as a failed count or state check instead of a hang.
    int n = 0;
    for (; n < limit && Current() == state; ++n) Frame();
    return n;
  }
  RoleCtrl* hero = nullptr;
  ShopAnimator* shop = nullptr;
};

TEST_F(ShopPoses, PosesTwoSecondsAfterEachWaitAndIdlesBetween) {
  Run("shop.roleCtrl = hero shop:PlayAniOne(RoleState.XingQiuYuanDaiJi)");
  EXPECT_EQ(Run("return shop.mortime"), "0.5");  // before the first pose the first wait stays
  // The first wait of 0.5 s is 25 frames, with one frame of tolerance either way.
  EXPECT_NEAR(FramesWhile(RoleState::None), 25, 1);
  EXPECT_EQ(Current(), RoleState::XingQiuYuanDaiJi);
  EXPECT_EQ(Run("return shop.morBoo and not shop.ismorBoo"), "true");
  // A pose is held for 2 s, which is 100 frames.
  EXPECT_NEAR(FramesWhile(RoleState::XingQiuYuanDaiJi), 100, 1);
  EXPECT_EQ(Current(), RoleState::Idle);
  // Kept for two later uses: the length of the idle stretch, and proof that PlayAniTwo draws a
  // different value.
  const float wait = shop->mortime;
  EXPECT_GE(wait, 1.0f);
  EXPECT_LE(wait, 3.0f);
  // The wait is in seconds, so a draw of 2 means 100 frames of Idle. The tolerance is wider here
  // because a random wait need not be a whole number of frames.
  EXPECT_NEAR(FramesWhile(RoleState::Idle), wait / 0.02f, 1.5);
  EXPECT_EQ(Current(), RoleState::XingQiuYuanDaiJi);
  // After the first pose a new pose state also draws a new wait.
  Run("shop:PlayAniTwo(RoleState.RuChangIdle)");
  EXPECT_NE(shop->mortime, wait);
  Run("shop:PlayIdle()");
  EXPECT_EQ(Current(), RoleState::Idle);
  Run("shop:SetInit()");
  // SetInit puts the starting values back, so the next pose again comes after 0.5 s and not after
  // a drawn wait.
  EXPECT_EQ(Run("return shop.mortime .. ',' .. shop.time .. ',' .. tostring(shop.ismorBoo)"), "0.5,2,true");
}

TEST_F(ShopPoses, WithoutAHeroItCountsAndTheNonePoseIsRequestedLikeAnother) {
  Run("shop:PlayAniOne(RoleState.YanWu)");
  // 30 frames are 0.6 s, just past the first wait of 0.5 s. The flag flips although roleCtrl is
  // unset, while the hero's machine, which nobody asked, stays at None.
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(Run("return shop.morBoo"), "true");
  EXPECT_EQ(Current(), RoleState::None);

  // The machine starts in None, so a request for None could not be seen from there. Moving it to
  // Default first makes the change visible.
  Run("shop.roleCtrl = hero shop:SetInit() shop.roleState = RoleState.None hero.m_fsm:ChangeState(RoleState.Default)");
  FramesWhile(RoleState::Default);
  EXPECT_EQ(Current(), RoleState::None);
  // None is left for Idle after its turn, just as a real pose would be.
  FramesWhile(RoleState::None);
  EXPECT_EQ(Current(), RoleState::Idle);
}

TEST_F(ShopPoses, ClipLengthIsThatOfTheFirstClipOfTheName) {
  EXPECT_EQ(Run("return shop:GetClipLength(anim, 'YanWu')"), "1.5");
  // An unknown clip name, a nil animator and an empty name each give 0 instead of raising an
  // error.
  EXPECT_EQ(Run("return shop:GetClipLength(anim, 'Dance')"), "0");
  EXPECT_EQ(Run("return shop:GetClipLength(nil, 'YanWu')"), "0");
  EXPECT_EQ(Run("return shop:GetClipLength(anim, '')"), "0");
}

class TreasureBox : public testing_support::LobbyScriptFixture {
 protected:
  TreasureBox() {
    auto* tile = Tile("Box");
    box = tile->AddComponent<TreasureBoxScript>();
    // The images are placed 300 to either side of the centre, which is where the tests tap.
    box->m_Img = Part<ui::Image>("Img", tile, {300, 0});
    box->m_Itm = Part<ui::Image>("Itm", tile, {-300, 0});
    box->m_title_Txt = Part<ui::Text>("Title", tile);
    box->m_time_Txt = Part<ui::Text>("Time", tile);
    box->BtmTime = Part<engine::GameObject>("BtmTime", tile);
    box->m_hintImg = Part<engine::GameObject>("Hint", tile);
    box->m_Btn = Part<ui::Button>("Btn", tile);  // last: drawn over the texts
    tile->SetActive(true);
    SetGlobal("box", box);
  }
  TreasureBoxScript* box = nullptr;
};

TEST_F(TreasureBox, AClickHandsTheBoxDataToTheScript) {
  // The listener receives the stored id, grade, channel and time, then the component itself;
  // comparing that last argument with box shows that it is the same object.
  Run(R"(
    box:SetUGCID(7) box:SetGrade('gold', 3) box:SetChannel('app') box:SetBugTime(1.5)
    box:AddBtnListener(function(id, grade, channel, t, tile)
      note(id .. ':' .. grade .. ':' .. channel .. ':' .. t .. ':' .. tostring(tile == box)) end))");
  Tap(Screen({0, 0}));
  EXPECT_EQ(Seen(), "7:gold:app:1.5:true");
  // The parts are joined without separators: gold, 3, app, 7 and 1.5. SetGrade thus fills two
  // values, the grade text and m_Qulity.
  EXPECT_EQ(Run("return box:GetGrade() .. box.m_Qulity .. box:GetChannel() .. box:GetUGCID() .. box:GetBugTime()"),
            "gold3app71.5");
  Run("box:RemoveBtnLinstener()");
  Tap(Screen({0, 0}));
  // Seen returns the notes made since it was last called, so an empty string means that the second
  // tap reached no listener.
  EXPECT_EQ(Seen(), "");
  Run("box:SetBtnInteractable(false)");
  EXPECT_FALSE(box->m_Btn->IsInteractable());
}

TEST_F(TreasureBox, SettersShowWhatTheScriptsGive) {
  Run(R"(box:ChangeTime('1', '05', '9') box:ChangeTitle('Chest') box:ChangeSprite('box_gold')
         box:ChangeItemSprite('coin') box:SetItemSpriteSize(40, 30) box:SetItemSpritePossition(5, -6)
         box:ShowTime(false) box:ShowHint(false))");
  // ChangeTime joins its three strings with colons exactly as given: 9 is not padded to 09.
  EXPECT_EQ(box->m_time_Txt->GetText(), "1:05:9");
  EXPECT_EQ(box->m_title_Txt->GetText(), "Chest");
  EXPECT_EQ(box->m_Img->Sprite(), "box_gold");
  EXPECT_EQ(box->m_Itm->Sprite(), "coin");
  auto* rect = dynamic_cast<ui::RectTransform*>(box->m_Itm->GetTransform());
  EXPECT_EQ(rect->SizeDelta(), (engine::Vector2{40, 30}));
  EXPECT_EQ(rect->AnchoredPosition(), (engine::Vector2{5, -6}));
  EXPECT_FALSE(box->BtmTime->ActiveSelf());
  EXPECT_EQ(Run("return box:GetHintActive()"), "false");
  Run("box.m_time_Txt = nil box:ChangeTime('0', '0', '0')");  // skipped without the text
  // Unlike ChangeTime, which passes over a missing text, GetHintActive fails without its object.
  // Run returns the error text, which has to name the unset field.
  EXPECT_NE(Run("box.m_hintImg = nil return box:GetHintActive()").find("TreasureBoxScript.m_hintImg is not set"),
            std::string::npos);
}

TEST_F(TreasureBox, DestructionClearsTheButton) {
  // Destroy is given the component and not its tile, so the button lives on and can be invoked
  // after the box is gone. The pointer is fetched beforehand because box must not be used after
  // that frame.
  ui::Button* button = box->m_Btn.Get();
  Run("box:AddBtnListener(function() note('click') end)");
  engine::Object::Destroy(box);
  Frame();
  button->onClick.Invoke();
  EXPECT_EQ(Seen(), "");
}

// A card whose turn is read from the yaw of its two faces: at 0 a face is flat to the viewer, at
// 90 it is edge-on and cannot be seen.
class CardTurn : public testing_support::LobbyScriptFixture {
 protected:
  CardTurn() {
    auto* cardObject = Tile("Card");
    card = cardObject->AddComponent<CardTurnOver>();
    card->mFront = Part<engine::GameObject>("Front", cardObject);
    card->mBack = Part<engine::GameObject>("Back", cardObject);
    cardObject->SetActive(true);
    SetGlobal("card", card);
  }
  float Yaw(const engine::Ref<engine::GameObject>& face) const { return face->GetTransform()->EulerAngles().y; }
  CardTurnOver* card = nullptr;
};

TEST_F(CardTurn, TurnsToTheBackOnceAndStopsBackToTheFront) {
  // Both fields are set before the first frame because Init reads the starting state there. With
  // Back, the front begins at 90 and the back at 0.
  Run("card.mCardState = CardState.Back card.mTime = 0.2");
  Frame();  // Init at the first frame
  EXPECT_NEAR(Yaw(card->mFront), 90, 1e-3);
  EXPECT_NEAR(Yaw(card->mBack), 0, 1e-3);
  Run("card:StartFront()");
  // No frame has run since StartFront, so it must set both yaws within the call.
  EXPECT_NEAR(Yaw(card->mFront), 0, 1e-3);
  EXPECT_NEAR(Yaw(card->mBack), 90, 1e-3);

  Run("card:StartBack()");
  Frame();
  Frame();
  Run("card:StartBack() card:StartFront()");  // both ignored during the turn
  EXPECT_TRUE(card->IsTurning());
  // With the two frames before, this makes 14 frames or 0.28 s, past the 0.2 s in mTime. Had the
  // StartFront above been obeyed, the two yaws below would be swapped.
  for (int i = 0; i < 12; ++i) Frame();
  EXPECT_FALSE(card->IsTurning());
  EXPECT_NEAR(Yaw(card->mFront), 90, 1e-3);
  EXPECT_NEAR(Yaw(card->mBack), 0, 1e-3);

  // The card now shows its back, so StartFront resets it first and gives StartBack a turn to make.
  Run("card:StartFront() card:StartBack()");
  Frame();
  Frame();
  Run("card:StopBack()");
  EXPECT_FALSE(card->IsTurning());
  for (int i = 0; i < 12; ++i) Frame();  // the stopped tweens never finish the turn
  EXPECT_NEAR(Yaw(card->mFront), 0, 1e-3);
  EXPECT_NEAR(Yaw(card->mBack), 90, 1e-3);
}

// A collect effect under the canvas, markers spread to its right, the target far above.
class CurrencyCollect : public testing_support::LobbyScriptFixture {
 protected:
  CurrencyCollect() {
    // The coin prefab names its transform and Image by string, so the UI types are registered
    // before it is used.
    ui::RegisterComponentTypes();
    engine::Random::InitState(11);
    engine::PrefabNode node;
    node.name = "Coin";
    node.transformType = "RectTransform";
    node.components = {{"Image", {}}};
    SetGlobalShared("coin", std::make_shared<engine::Prefab>("Coin", node));
    auto* effect = Part<engine::GameObject>("Collect", root->GetGameObject());
    collect = effect->AddComponent<UICurrencyCollect>();
    target = Part<engine::GameObject>("Purse", root->GetGameObject(), {0, 400});
    SetGlobal("collect", collect);
    SetGlobal("purse", target);
    // Short times keep each stage to a few frames: 0.05 s is 2.5 frames, the flight of 0.1 s is 5
    // and the end scaling of 0.04 s is 2.
    Run(R"(
      collect.m_CreateFacdeTimer = 0.05 collect.m_CreateScaleTimer = 0.05 collect.m_CreateMoveTimer = 0.05
      collect.m_MoveTargetTimer = 0.1 collect.m_EndScaleTimer = 0.04 collect.m_EndScale = Vector3.New(2, 2, 2))");
  }
  // Places markers at x = 100, 200, 300 and so on, and records where they are, because the effect
  // empties m_objs as it uses them. Positions are appended, so after a second call the new ones
  // follow those of the first.
  void Markers(int count) {
    std::vector<engine::GameObject*> markers;
    for (int i = 0; i < count; ++i)
      markers.push_back(Part<engine::GameObject>("Marker", root->GetGameObject(), {100.0f * (i + 1), 0}));
    collect->m_objs.assign(markers.begin(), markers.end());
    for (engine::GameObject* m : markers) positions.push_back(m->GetTransform()->Position());
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  engine::Vector3 At(std::size_t coin) const { return collect->m_CreateObjs[coin]->GetTransform()->Position(); }

  UICurrencyCollect* collect = nullptr;
  engine::GameObject* target = nullptr;
  std::vector<engine::Vector3> positions;
};

TEST_F(CurrencyCollect, CoinsGatherAtMarkersThenLeaveNewestFirstOneStepApart) {
  Markers(5);
  // The target is nil, so the flight that starts by itself has nowhere to go and the coins remain
  // at their markers until Play runs with a target.
  Run("collect.m_DelayStartMoveTimer = 0.2 collect.m_DelayStartMoveDifferenceTimer = 0.1 "
      "collect:StartPlayEffect(coin, collect.gameObject, nil, 5, false, 'gold')");
  Frames(20);
  ASSERT_EQ(collect->m_CreateObjs.size(), 5u);
  EXPECT_TRUE(collect->m_objs.empty());
  for (std::size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(collect->m_CreateObjs[i]->GetTransform()->Parent(), collect->GetTransform());
    EXPECT_EQ(collect->m_CreateObjs[i]->GetLayer(), 5);
    EXPECT_LT(engine::Vector3::Distance(At(i), positions[i]), 0.01f);  // markers in order without random
    EXPECT_EQ(collect->m_CreateObjs[i]->GetComponent<ui::Image>()->Sprite(), "gold");
    EXPECT_FLOAT_EQ(collect->m_CreateObjs[i]->GetTransform()->LocalScale().x, 1.0f);
  }
  // The last automatic start is due 0.2 + 4 * 0.1 = 0.6 s in, which is 30 frames. Waiting that
  // long keeps it from mixing with the Play below.
  Frames(30);  // the automatic flight has no target
  Run("collect.m_TragetPos = purse collect:Play()");
  // Holds the first frame at which each coin is seen off its marker, or -1 until then. Coin 4 is
  // expected at 10 + 0 + 1 = 11 and coin 0 at 10 + 20 + 1 = 31.
  std::vector<int> left(5, -1);
  // The last coin leaves near frame 31 and needs about 7 more to fly and scale, so 60 frames cover
  // the whole effect.
  for (int frame = 1; frame <= 60; ++frame) {
    Frame();
    for (std::size_t i = 0; i < 5; ++i)
      if (left[i] < 0 && engine::Vector3::Distance(At(i), positions[i]) > 0.01f) left[i] = frame;
  }
  // 0.2 s, then one coin every 0.1 s, the last created first.
  for (std::size_t i = 0; i < 5; ++i) EXPECT_NEAR(left[i], 10 + 5 * (4 - static_cast<int>(i)) + 1, 1) << i;
  for (std::size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(collect->m_CreateObjs[i]->ActiveSelf());
    EXPECT_FLOAT_EQ(collect->m_CreateObjs[i]->GetTransform()->LocalScale().x, 2.0f);
    EXPECT_LT(engine::Vector3::Distance(At(i), target->GetTransform()->Position()), 0.01f);
  }
}

TEST_F(CurrencyCollect, RandomMarkersSpareTheLastAndFewerMarkersThanCoinsStayPut) {
  Markers(3);
  // Randoms counts from zero and Lua tables from one, hence the + 1. With three markers it yields
  // 0 and 1, so the third entry stays nil.
  std::string drawn = Run("local s = {} for i = 1, 40 do s[collect:Randoms() + 1] = true end "
                          "return tostring(s[1]) .. tostring(s[2]) .. tostring(s[3])");
  EXPECT_EQ(drawn, "truetruenil");

  // Each coin uses up a marker, so the list is empty by the time the fourth coin is made.
  Run("collect:StartPlayEffect(coin, collect.gameObject, purse, 4, true, '')");
  Frames(10);
  ASSERT_EQ(collect->m_CreateObjs.size(), 4u);
  EXPECT_TRUE(collect->m_objs.empty());
  EXPECT_LT(engine::Vector3::Distance(At(3), collect->GetTransform()->Position()), 0.01f);  // no marker left
  Frames(60);  // the effect flies them by itself
  for (std::size_t i = 0; i < 4; ++i) EXPECT_FALSE(collect->m_CreateObjs[i]->ActiveSelf()) << i;

  // A second effect flies only its own coins.
  Markers(1);
  Run("collect:StartPlayEffect(coin, collect.gameObject, purse, 1, false, '')");
  Frames(2);
  // One and not five: the first effect's coins have left the list, though finishing their flight
  // did not remove them.
  EXPECT_EQ(collect->m_CreateObjs.size(), 1u);
  Run("collect:StartPlayEffect(nil, collect.gameObject, purse, 3, false, '')");  // no template: nothing made
  Frames(40);
  // Neither the coin of the call before nor an empty entry for the three requested remains.
  EXPECT_TRUE(collect->m_CreateObjs.empty());
}

}  // namespace
}  // namespace Lobby
