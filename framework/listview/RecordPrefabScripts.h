#pragma once
// One match of the match-record list, filled by the scripts. The like, play and download buttons
// (all three set in the template) call their stored script function with the clicked button's object.
// Stored functions are never released here. Main thread only.
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteAtlas.h"
#include "platform/lua/LuaRef.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"

namespace Corvane {

class RecordPrefabScripts : public engine::Behaviour {
 public:
  engine::Ref<ui::Text> result, bifen, gameModel, myTeamName, enemyName, timerTex;
  engine::Ref<ui::Button> dianZanBtn, playBtn, downloadBtn;
  engine::Ref<ui::Image> m_LineBg, m_DianZanBg, m_PlayBg, m_DownLoadBg, m_MyBg, m_EnemyBg;
  engine::Ref<ui::VerticalLayoutGroup> VerticalLayout;
  engine::Ref<ui::ScrollRect> rect;
  std::vector<engine::Ref<engine::GameObject>> objs;
  engine::Ref<ui::Image> shengli, shibai;

  // Make the like, play or download button interactable or not (nothing when the button is not set).
  void SetDZInteractable(bool value) { SetInteractable(dianZanBtn, value); }
  void SetPlayInteractable(bool value) { SetInteractable(playBtn, value); }
  void SetDlInteractable(bool value) { SetInteractable(downloadBtn, value); }
  void SetObjs(engine::GameObject* obj) { objs.emplace_back(obj); }
  // Each keeps `func` only when it is alive; otherwise the stored one stays.
  void SetDianZanClick(const ::lua::LuaFunction& func) { KeepAlive(luafuncDianZan, func); }
  void SetPlayClick(const ::lua::LuaFunction& func) { KeepAlive(luafuncPlay, func); }
  void SetDownloadClick(const ::lua::LuaFunction& func) { KeepAlive(luafuncDownload, func); }

  // Shows the atlas's sprites by their fixed names: m_LineBg "010", m_DianZanBg "014", m_PlayBg "015",
  // m_DownLoadBg "016", m_MyBg "009", m_EnemyBg "008", shengli "004", shibai "003", and the image on
  // the item's own object "002". A name the atlas lacks shows no sprite. A null atlas or an image
  // missing from the template is logged as an error; the other images are still set.
  void SetSprite(const engine::SpriteAtlas* atlas);

  // Adds the buttons' listeners; a button missing from the template is logged as an error.
  void Awake() override;

 private:
  static void KeepAlive(::lua::LuaFunction& slot, const ::lua::LuaFunction& func) {
    if (func.IsAlive()) slot = func;
  }
  static void SetInteractable(const engine::Ref<ui::Button>& button, bool value) {
    if (button) button->SetInteractable(value);
  }
  void Listen(const engine::Ref<ui::Button>& button, const char* name,
              ::lua::LuaFunction RecordPrefabScripts::*func);

  ::lua::LuaFunction luafuncDianZan;
  ::lua::LuaFunction luafuncPlay;
  ::lua::LuaFunction luafuncDownload;
};

}  // namespace Corvane
