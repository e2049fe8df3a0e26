/*
 * Works out one visibility flag per frame from the battle hub and pushes it down the whole tree.
 */
#include "devtools/TestSkyBox.h"

#include "match/BattleMainSystem.h"
#include "platform/engine/GameObject.h"

namespace DevTools {

namespace {

// Sets each object's own flag, so a grandchild switched off by itself is switched on again.
void SetDescendantsActive(engine::Transform& parent, bool active) {
  for (int i = 0; i < parent.ChildCount(); ++i) {
    engine::Transform& child = *parent.GetChild(i);
    child.GetGameObject()->SetActive(active);
    SetDescendantsActive(child, active);
  }
}

}  // namespace

void TestSkyBox::Update() {
  const Match::BattleMainSystem* hub = Match::BattleMainSystem::Instance();
  if (hub == nullptr) return;
  SetDescendantsActive(*GetTransform(), !Match::BattleMainSystem::IsGameing() && !hub->IsStartGame);
}

}  // namespace DevTools
