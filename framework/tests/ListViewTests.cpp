/*
 * Fills and clicks two list item components from Lua, over real UI controls and injected taps.
 * Scripts record what reaches them through note, and seen returns the record and empties it, so
 * each check covers what happened since the last one. The C++ side wires the component fields,
 * hands the component to Lua as a global and then reads back texts, sprites and log lines. The
 * atlas test also writes a bundle to disk and loads it through the manager that scripts reach by
 * LuaHelper.
 */
#include "framework/assets/AssetBundleManager.h"
#include "framework/listview/RecordPrefabScripts.h"
#include "framework/listview/RoleBuyInfo.h"
#include "framework/testing/PackageTree.h"
#include "framework/tests/ScriptUiFixture.h"
#include "platform/engine/AssetBundleWriter.h"

namespace Corvane {
namespace {

class ListViewTest : public testing_support::ScriptUiFixture {
 protected:
  ListViewTest() {
    Run("got = {} function note(s) got[#got + 1] = s end function seen() local s = table.concat(got, ',') "
        "got = {} return s end");
  }
};

TEST_F(ListViewTest, RoleBuyInfoFilledAndClickedFromScripts) {
  engine::GameObject* item = ui::CreateUIObject("Role", root);
  auto* info = item->AddComponent<RoleBuyInfo>();
  // Four fields are wired and the price text is left unset on purpose, so that the cases can show
  // which setters put up with a missing control.
  info->m_BgBtn = Control<ui::Button>("Bg", item->GetTransform(), {-300, 0});
  info->m_BuyRoleBtn = Control<ui::Button>("Buy", item->GetTransform(), {300, 0});
  info->m_RoleNameText = ui::CreateUIObject("Name", item->GetTransform())->AddComponent<ui::Text>();
  info->m_CoinIco = ui::CreateUIObject("Coin", item->GetTransform())->AddComponent<ui::Image>();
  SetGlobal("info", info);
  Frame();

  struct Case {
    const char* code;
    const char* expected;
  };
  // The cases run in order on one component. Setting the price without its text still stores the
  // value, while hiding the missing text raises an error that names the field.
  const std::vector<Case> cases = {
      {"info:SetRolePrice(1200) return info.m_RolePrice", "1200"},  // no price text set
      {"info:SetRoleName('Keeper') return info.m_RoleName .. ' ' .. info.m_RoleNameText.text",
       "Keeper Keeper"},
      {"info:SetCoinIco('gold') info:SetRoleIco('hero') return info.m_CoinIco.sprite", "gold"},
      {"info:SetCoinIcoHide(false) return info.m_CoinIco.gameObject.activeSelf", "false"},
      {"info:SetRolePriceTextHide(true)",
       "error: chunk:1: RoleBuyInfo:SetRolePriceTextHide: RoleBuyInfo.m_RolePriceText is not set"},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.code), c.expected) << c.code;
  // With the text in place the same setter now writes to it as well, and a negative price is shown
  // unchanged.
  info->m_RolePriceText = ui::CreateUIObject("Price", item->GetTransform())->AddComponent<ui::Text>();
  EXPECT_EQ(Run("info:SetRolePrice(-5) return info.m_RolePriceText.text"), "-5");

  // Controls are placed relative to the screen centre at (960, 540), so the offset 300 of "Buy" is
  // tapped at x = 1260.
  Tap({960 + 300, 540});  // no function yet
  Run("info:SetBuyRoleOnClick(function(go) note('buy ' .. go.name) end)"
      "info:SetBgBtnOnClick(function(go) note('bg ' .. go.name) end)");
  Tap({960 + 300, 540});
  Tap({960 - 300, 540});
  EXPECT_EQ(Run("return seen()"), "buy Buy,bg Bg");
}

TEST_F(ListViewTest, RecordItemKeepsOnlyAliveFunctionsAndSwitchesButtons) {
  engine::GameObject* item = ui::CreateUIObject("Record", root);
  item->SetActive(false);  // its buttons are set before it wakes, as a template's would be
  auto* record = item->AddComponent<RecordPrefabScripts>();
  record->dianZanBtn = Control<ui::Button>("Like", item->GetTransform(), {-300, 0});
  record->playBtn = Control<ui::Button>("Play", item->GetTransform(), {0, 0});
  record->downloadBtn = Control<ui::Button>("Download", item->GetTransform(), {300, 0});
  item->SetActive(true);
  SetGlobal("record", record);
  SetGlobal("extra", ui::CreateUIObject("Extra"));
  Frame();

  // The download button gets no function, and "like" is switched off after its function is set, so
  // of the three taps below just the one on "Play" may leave a note.
  Run(R"(
    record:SetPlayClick(function(go) note('play ' .. go.name) end)
    record:SetDianZanClick(function(go) note('like ' .. go.name) end)
    record.SetDZInteractable = false
    record:SetObjs(extra))");
  ASSERT_EQ(record->objs.size(), 1u);
  EXPECT_EQ(Run("return #record.objs .. ' ' .. record.objs[1].name"), "1 Extra");
  // A released handle is refused and the earlier one stays.
  ::lua::LuaFunction released = LuaManager::lua->GetFunction("seen");
  // Disposed before it is handed over, so the setter receives a dead handle. Had it replaced the
  // earlier function, the tap on "Play" would note nothing.
  released.Dispose();
  record->SetPlayClick(released);
  Tap({960, 540});
  Tap({960 - 300, 540});  // not interactable
  Tap({960 + 300, 540});  // no function
  EXPECT_EQ(Run("return seen()"), "play Play");
}

TEST_F(ListViewTest, RecordItemTakesItsSpritesFromABundledAtlasByFixedNames) {
  const std::filesystem::path dir = testing::PackageTree::FreshFolder("record-atlas");
  const std::string bundle = (dir / "record.assetbundle").string();
  // No "016": the download background shows no sprite.
  ASSERT_TRUE(engine::AssetBundleWriter()
                  .AddSpriteAtlas(engine::SpriteAtlas("record", {"002", "003", "004", "008", "009", "010", "014", "015"}))
                  .WriteFile(bundle));
  // Registered under its manager name, because the script below fetches it through
  // LuaHelper.GetAssetBundleManager.
  AppFacade::Instance().AddManager<AssetBundleManager>(ManagerName::AssetBundle);

  engine::GameObject* item = ui::CreateUIObject("Record", root);
  ui::Image* line = item->AddComponent<ui::Image>();
  auto* record = item->AddComponent<RecordPrefabScripts>();
  // The order here fixes the order of the names in the expected string, so a field added or moved
  // must be matched there.
  std::vector<engine::Ref<ui::Image>*> fields = {&record->m_LineBg, &record->m_DianZanBg, &record->m_PlayBg,
                                                 &record->m_DownLoadBg, &record->m_MyBg, &record->m_EnemyBg,
                                                 &record->shengli};  // shibai is left unset
  for (engine::Ref<ui::Image>* field : fields) {
    *field = ui::CreateUIObject("Image", item->GetTransform())->AddComponent<ui::Image>();
    (*field)->SetSprite("old");
  }
  SetGlobal("record", record);
  EXPECT_EQ(Run("local atlas = LuaHelper.GetAssetBundleManager():LoadAtlas('" + bundle +
                "') record:SetSprite(atlas) return atlas.spriteCount"),
            "8");
  std::string shown;
  // The fourth entry is empty because "016" is not in the atlas: the "old" sprite is cleared, not
  // kept. The item's own image is not in the list and takes "002".
  for (engine::Ref<ui::Image>* field : fields) shown += (*field)->Sprite() + ",";
  EXPECT_EQ(shown, "010,014,015,,009,008,004,");
  EXPECT_EQ(line->Sprite(), "002");
  EXPECT_TRUE(Logged("RecordPrefabScripts on Record: no image for the sprite 003"));

  // A nil atlas is logged and leaves the sprites alone, so the line background still shows "010"
  // from the call before.
  EXPECT_EQ(Run("record:SetSprite(nil) return record.m_LineBg.sprite"), "010");
  EXPECT_TRUE(Logged("RecordPrefabScripts on Record: SetSprite without an atlas"));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace Corvane
