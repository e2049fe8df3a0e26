#pragma once
// The team flags above the roles: UICanvasTeamFlagManager above every role, switched by bus 10112
// records for its own player id; UICanvasTeamFlagLocalManager above the local role, switched by
// bus 10111 records. Both show the object of the record's type (Self, MyTeam, Enemy), ignore
// payloads of other types and stop listening when disabled or destroyed. Main thread only.
#include <any>
#include <cstdint>

#include "match/bus/MatchBusPayloads.h"
#include "match/hud/HudListeners.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace Match {

// The three flag objects of a flag canvas.
struct TeamFlagObjects {
  engine::Ref<engine::GameObject> selfTeamFlagObj, myTeamFlagObj, otherTeamFlagObj;

  // The object of a type (Self 0, MyTeam 1, Enemy 2); null for any other value.
  [[nodiscard]] engine::GameObject* Of(std::int32_t type) const noexcept;
  void Show(std::int32_t type, bool show) const;
  void HideAll() const;
};

class UICanvasTeamFlagManager : public engine::Behaviour, public TeamFlagObjects {
 public:
  using ShowOrHideTeamFlag = Match::ShowOrHideTeamFlag;
  using Type = TeamFlagType;

  std::int32_t playerId = 0;

  // Binds the flag to a role's player id, every flag hidden (RoleInit).
  void Init(std::int32_t id);
  void ShowOrHideCurrentTeamFlag(const std::any& payload);

 protected:
  void OnEnable() override;
  void OnDisable() override { bus_.Clear(); }
  void OnDestroy() override { bus_.Clear(); }

 private:
  BusListeners bus_;
};

class UICanvasTeamFlagLocalManager : public HudBusListener, public TeamFlagObjects {
 public:
  using ShowOrHideTeamFlag = Match::ShowOrHideLocalTeamFlag;
  using Type = LocalTeamFlagType;

  void ShowOrHideLocalTeamFlag(const std::any& payload);

 protected:
  void OnEnable() override;
};

}  // namespace Match
