/*
 * Wires the buttons of a list item to stored script functions and puts atlas sprites on its
 * images. Awake adds one listener per button through Listen; a listener looks up its function slot
 * at click time, so a function stored after Awake is the one called.
 */
#include "framework/listview/RecordPrefabScripts.h"

#include <spdlog/spdlog.h>

#include "framework/behaviour/ScriptCallback.h"

namespace Corvane {

void RecordPrefabScripts::Awake() {
  Listen(dianZanBtn, "dianZanBtn", &RecordPrefabScripts::luafuncDianZan);
  Listen(playBtn, "playBtn", &RecordPrefabScripts::luafuncPlay);
  Listen(downloadBtn, "downloadBtn", &RecordPrefabScripts::luafuncDownload);
}

void RecordPrefabScripts::SetSprite(const engine::SpriteAtlas* atlas) {
  const std::string& item = GetGameObject()->GetName();
  if (atlas == nullptr) {
    spdlog::error("RecordPrefabScripts on {}: SetSprite without an atlas", item);
    return;
  }
  const std::pair<ui::Image*, const char*> images[] = {
      {m_LineBg.Get(), "010"}, {m_DianZanBg.Get(), "014"}, {m_PlayBg.Get(), "015"},
      {m_DownLoadBg.Get(), "016"}, {m_MyBg.Get(), "009"},  {m_EnemyBg.Get(), "008"},
      {shengli.Get(), "004"},  {shibai.Get(), "003"},      {GetComponent<ui::Image>(), "002"}};
  // A null image costs only its own entry: the error names the sprite and the loop goes on.
  for (const auto& [image, sprite] : images) {
    if (image == nullptr) {
      spdlog::error("RecordPrefabScripts on {}: no image for the sprite {}", item, sprite);
      continue;
    }
    image->SetSprite(atlas->GetSprite(sprite).value_or(""));
  }
}

void RecordPrefabScripts::Listen(const engine::Ref<ui::Button>& button, const char* name,
                                 ::lua::LuaFunction RecordPrefabScripts::*func) {
  if (!button) {
    spdlog::error("RecordPrefabScripts on {}: {} is not set", GetGameObject()->GetName(), name);
    return;
  }
  // The listener holds Refs and tests self before it reads the slot, so a click does nothing once
  // this component no longer resolves.
  engine::Ref<RecordPrefabScripts> self(this);
  engine::Ref<engine::GameObject> target(button->GetGameObject());
  button->onClick.AddListener([self, target, func] {
    if (self) CallScriptCallbackIfAlive((*self).*func, target.Get());
  });
}

}  // namespace Corvane
