/*
 * Shares a small pool of lines between two sources, simulation events for requests and bus records
 * for direct show or hide. Both end in the same search for a free line, which notes the start time
 * at the line's index; the per-frame update uses that time to hide the line again. A line's active
 * object marks it as in use, while the start time just drives its expiry, so the two lists must
 * stay index-aligned.
 */
#include "match/hud/UICanvasGiveMeFootBallLineManager.h"

#include "framework/util/Util.h"
#include "match/bus/MatchBusPayloads.h"
#include "match/services/MatchViewServices.h"
#include "net/DisPatcherCommonClass.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "sim/match/GameManager.h"
#include "sim/match/RoleBase.h"

namespace Match {
namespace {

// The model of the role the slot controls in the verified frame; null when there is none.
engine::GameObject* ModelOfSlot(const simfw::SimGame& game, const MatchViewServices& services, int slot) {
  // Goes from slot to player entity through the game manager, then from that entity's role to the
  // player id under which the services know the model.
  const simfw::Frame& frame = game.VerifiedFrame();
  const auto* manager = frame.GetSingleton<Sim::GameManager>();
  if (manager == nullptr) return nullptr;
  const auto* role = frame.GetComponent<Sim::RoleBase>(manager->GetPlayer(frame, slot));
  return role != nullptr ? services.Model(role->playerId) : nullptr;
}

engine::Transform* TransformOf(engine::GameObject* model) { return model != nullptr ? model->GetTransform() : nullptr; }

}  // namespace

void UICanvasGiveMeFootBallLineManager::OnEnable() {
  bus_.Add(Corvane::DisPatcherCommonClass::m_ShowOrHideGiveMeBallLine,
           BusListeners::Handler::Bind<&UICanvasGiveMeFootBallLineManager::ShowOrHideLine>(this));
  events_.Subscribe<Sim::EventGiveMeBall>([this](const Sim::EventGiveMeBall& e) { OnGiveMeBall(e); });
}

// In the event playerRef is the asker's slot and playerId the player being asked, so the two
// branches look up their models differently.
void UICanvasGiveMeFootBallLineManager::OnGiveMeBall(const Sim::EventGiveMeBall& e) {
  const simfw::SimGame* game = SimEventSubscription::Running();
  const MatchViewServices* services = MatchViewServices::Current();
  if (game == nullptr || services == nullptr) return;
  if (game->PlayerIsLocal(e.playerRef)) {
    engine::Transform* holder = TransformOf(services->Model(e.playerId));
    if (!destroy && holder != nullptr) ShowFreeLine(holder);
    // Sent even when no line could be shown, for example when the holder has no model.
    const ::lua::LuaValue args[] = {::lua::LuaValue(true)};
    (void)Corvane::Util::CallMethod("UIFightPanel", "SetGiveMeBallPowerTextShow", args);
  } else if (e.playerId == services->LocalPlayer().playerId) {
    engine::Transform* asker = TransformOf(ModelOfSlot(*game, *services, e.playerRef));
    if (!destroy && asker != nullptr) ShowFreeLine(asker);
  }
}

void UICanvasGiveMeFootBallLineManager::ShowOrHideLine(const std::any& payload) {
  // The pointer form of any_cast gives null for a payload of another type instead of throwing, so
  // such a record is ignored.
  const auto* record = std::any_cast<ShowOrHideGiveMeBallLine>(&payload);
  const MatchViewServices* services = MatchViewServices::Current();
  if (destroy || record == nullptr || services == nullptr || record->playerId != services->LocalPlayer().playerId)
    return;
  if (record->show) {
    // A null target leaves the line's stored target and rotation alone.
    ShowFreeLine(nullptr);
    return;
  }
  // Their timers run on and expire harmlessly.
  for (const auto& line : uICanvasPassBallLineList)
    if (line) line->ChangeState(false, nullptr);
}

void UICanvasGiveMeFootBallLineManager::ShowFreeLine(engine::Transform* target) {
  for (std::size_t i = 0; i < uICanvasPassBallLineList.size(); ++i) {
    UICanvasPassBallLine* line = uICanvasPassBallLineList[i].Get();
    // A line hidden early is free at once, even if its old timer still runs; showing it again
    // overwrites that start time.
    if (line == nullptr || line->GetGameObject()->ActiveSelf()) continue;
    if (i < startTime.size()) startTime[i] = engine::Time::ElapsedTime();
    line->ChangeState(true, target);
    return;
  }
}

// A line shown at 10.0 with totalTime 3 is hidden by the first update at 13.0 or later.
void UICanvasGiveMeFootBallLineManager::Update() {
  const float now = engine::Time::ElapsedTime();
  for (std::size_t i = 0; i < startTime.size(); ++i) {
    // A line shown at time 0 is timed like any other.
    if (startTime[i] < 0.0f || now - startTime[i] < totalTime) continue;
    // Clearing the time makes the expiry run once per showing.
    startTime[i] = -1.0f;
    if (i < uICanvasPassBallLineList.size() && uICanvasPassBallLineList[i])
      uICanvasPassBallLineList[i]->ChangeState(false, nullptr);
  }
}

}  // namespace Match
