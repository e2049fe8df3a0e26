#include "framework/listview/RecordPrefabScripts.h"

#include <spdlog/spdlog.h>

#include "framework/behaviour/ScriptCallback.h"

namespace Corvane {

void RecordPrefabScripts::Awake() {
  Listen(dianZanBtn, "dianZanBtn", &RecordPrefabScripts::luafuncDianZan);
  Listen(playBtn, "playBtn", &RecordPrefabScripts::luafuncPlay);
  Listen(downloadBtn, "downloadBtn", &RecordPrefabScripts::luafuncDownload);
}

void RecordPrefabScripts::Listen(const engine::Ref<ui::Button>& button, const char* name,
                                 ::lua::LuaFunction RecordPrefabScripts::*func) {
  if (!button) {
    spdlog::error("RecordPrefabScripts on {}: {} is not set", GetGameObject()->GetName(), name);
    return;
  }
  engine::Ref<RecordPrefabScripts> self(this);
  engine::Ref<engine::GameObject> target(button->GetGameObject());
  button->onClick.AddListener([self, target, func] {
    if (self) CallScriptCallbackIfAlive((*self).*func, target.Get());
  });
}

}  // namespace Corvane
