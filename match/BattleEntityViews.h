#pragma once
// The views of the running match's entities in a battle scene, made from the shipped templates
// (views/ViewTemplates.h) by the scene's SimEntityViewUpdater, which moves them with their entities
// in the newest frame (predicted or verified): a role's entity gets a "RoleView" whose RoleInit
// binds it once the entity is in the verified frame, first registering a "HeroModel" for the role's
// player when the match set-up registered none (or the one it did is gone); the ball's entity gets
// the "FootBall" view. Other entities have no view. Main thread only.
#include "platform/engine/GameObject.h"
#include "platform/simfw/frame/EntityHandle.h"
#include "platform/simfw/frame/Frame.h"

namespace Match {

inline constexpr int kBallView = 1;
inline constexpr int kRoleView = 2;

// The kind of view of `entity` in `latest`: kBallView, kRoleView, or 0 for none. A rollback can
// hand a predicted role's handle to another entity, so the scene's entity views ask every step.
[[nodiscard]] int BattleEntityKind(const simfw::Frame& latest, simfw::EntityHandle entity);
// The view object of `entity` in `latest`, or null for an entity without one (or a template that is
// missing, logged).
[[nodiscard]] engine::GameObject* MakeBattleEntityView(const simfw::Frame& latest,
                                                       simfw::EntityHandle entity);

// Puts the view services (BattleViewServices) and the entity views on the battle scene's root,
// which carries the LocalDataManager and LocalModelManager they read.
void AddBattleViews(engine::GameObject& root);

}  // namespace Match
