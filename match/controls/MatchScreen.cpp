#include "match/controls/MatchScreen.h"

#include "match/BattleMainSystem.h"
#include "match/controls/FightPanel.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Rigidbody.h"

namespace Match {

namespace {

// The shot area in front of the role: wide enough for a team-mate beside the aim, as deep as a pass.
constexpr engine::Vector3 kShotAreaSize{8.0f, 4.0f, 16.0f};

}  // namespace

bool BattleHudServices::IsFirstHalf() const {
  const BattleMainSystem* hub = BattleMainSystem::Instance();
  return hub == nullptr || hub->IsFirstHalf;
}

float BattleHudServices::MaxShootBallDis() const {
  const FightCtrl* panel = FightCtrl::Instance();
  const ShootJoystickCtrl* pad = panel != nullptr ? panel->ShootJoy.Get() : nullptr;
  return pad != nullptr ? pad->maxShootBallDis : kDefaultMaxShootBallDis;
}

void BattleHudServices::OnDisable() {
  if (Current() == this) SetCurrent(nullptr);
}

MatchScreen BuildMatchScreen(MatchScreenParts parts, engine::Transform* parent) {
  MatchScreen screen;
  screen.hud = BuildMatchHud(parent);
  if (parts.hudServices) screen.hud.canvas->AddComponent<BattleHudServices>();
  screen.markers = BuildAimingMarkers(parent);
  engine::GameObject* area = engine::GameObject::Create("ShotArea", screen.markers.root->GetTransform());
  auto* box = area->AddComponent<engine::BoxCollider>();
  box->SetTrigger(true);
  box->SetSize(kShotAreaSize);
  box->SetCenter({0.0f, kShotAreaSize.y / 2.0f, kShotAreaSize.z / 2.0f});
  // Triggers are reported where one side has a body: the area's, moved by the role, not by forces.
  area->AddComponent<engine::Rigidbody>()->SetKinematic(true);
  screen.shotArea = area->AddComponent<RoleCheckManager>();
  if (parts.fightPanel) screen.panel = BuildFightPanel();
  return screen;
}

}  // namespace Match
