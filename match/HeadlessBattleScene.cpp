#include "match/HeadlessBattleScene.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "framework/bindings/ScriptBinding.h"
#include "framework/facade/AppFacade.h"
#include "framework/facade/ManagerName.h"
#include "framework/lua/LuaManager.h"
#include "match/BattleEntityViews.h"
#include "match/LocalDataManager.h"
#include "match/LocalModelManager.h"
#include "match/MatchScriptBinding.h"
#include "match/MatchTypes.h"
#include "match/views/FootBallManager.h"
#include "match/views/RoleInit.h"
#include "platform/engine/Transform.h"
#include "platform/simfw/frame/SimTransform.h"
#include "platform/simfw/scene/SimEntityViewUpdater.h"
#include "sim/fsm/QFSMAnimatorManager.h"
#include "sim/record/QFSMAnimatorEnum.h"

namespace Match {

// PVPRoleManager and RoomMessageMgr survive if they already exist, and their listed functions are
// filled in only where missing; IsUpBodyState, ChangeStateUpBody and InitMineRole are replaced
// regardless. The UI tables and FightDataManager are replaced whole. Running the chunk again also
// starts HeadlessBattle afresh, with no stamina reports and mine at 0.
const std::string_view kHeadlessBattleScripts = R"(
HeadlessBattle = {stamina = {}, mine = 0}
PVPRoleManager = PVPRoleManager or {}
function PVPRoleManager.IsUpBodyState() return false end
function PVPRoleManager.ChangeStateUpBody() end
function PVPRoleManager.InitMineRole() HeadlessBattle.mine = HeadlessBattle.mine + 1 end
for _, name in ipairs({"InitOpenBallCamera", "GameOverOrFirstHalfOver", "PlayGoalBird", "PlayQiuMenHuangDong",
                       "OpenComeInGoalCamera", "PlayCelebrate", "CloseCelebrate", "PlayGameStartTimeline",
                       "GameStartTimelineCallBack"}) do
  PVPRoleManager[name] = PVPRoleManager[name] or function() end
end
UIPhysicalPowerPanel = {SetPhysicalPower = function(id, run, max) HeadlessBattle.stamina[id] = run end,
                        SetPlayerPhysicalIsShow = function() end}
UIFightPanel = {SetGiveMeBallPower = function() end}
UIScoreCtrl = {ZhongChangTimeOut = function() end, SetZhongChangTimer = function() end}
UIGoalCtrl = {CreatePanel = function() end}
RoomMessageMgr = RoomMessageMgr or {}
RoomMessageMgr.SendGameOver = RoomMessageMgr.SendGameOver or function() end
FightDataManager = {}
for _, name in ipairs({"AddGoalCountData", "AddShootCountData", "AddTotalDefenseCountData", "AddDefenseCountData",
                       "AddPassCountData", "AddAssistCountData"}) do
  FightDataManager[name] = function() end
end
)";

namespace {

engine::Vector3 ToEngine(const simfw::SimVector3& v) noexcept {
  return {v.x.ToFloat(), v.y.ToFloat(), v.z.ToFloat()};
}

// A ball view before its first frame has no machine yet and plays nothing.
bool PlaysOneOf(const FootBallManager& ball, Sim::QFSMAnimatorEnum a, Sim::QFSMAnimatorEnum b) {
  // Counting a missing machine as a match keeps FindBreach from reporting a ball that was only
  // just created.
  if (!ball.fSMAnimatorManager) return true;
  const Sim::QFSMAnimatorEnum state = ball.fSMAnimatorManager->currentFSMState;
  return state == a || state == b;
}

}  // namespace

// The braces fill the identity by position, so this order has to follow the field order of
// LocalPlayerIdentity.
LocalPlayerIdentity IdentityOf(const Sim::RuntimePlayer& player) noexcept {
  return {player.teamFlag, player.teamIndex, player.playerId, player.roleTypeEnum,
          player.roleStandPositionEnum};
}

HeadlessBattleScene::HeadlessBattleScene(const LocalPlayerIdentity& local) {
  RegisterMatchTypes();
  (void)AddDefaultViewTemplates();
  // Count and FindBreach look for the view updater on this same object, so the views have to be
  // added here and not on a child.
  engine::GameObject* root = engine::GameObject::Create("BattleMainSystem");
  root->AddComponent<LocalDataManager>();
  root->AddComponent<LocalModelManager>();
  AddBattleViews(*root);
  root_ = root;
  // Comes last because it finds LocalDataManager through root_; before the component is added and
  // root_ is set it would return without storing anything.
  SetLocalPlayer(local);
}

// Overwrites the five identity fields only; the formation, the room and the score keep their
// values. The stand position is taken as given, not derived from the team index as InitGameData
// does.
void HeadlessBattleScene::SetLocalPlayer(const LocalPlayerIdentity& local) {
  auto* data = root_ ? root_->GetComponent<LocalDataManager>() : nullptr;
  if (data == nullptr) return;
  data->teamFlag = local.teamFlag;
  data->teamIndex = local.teamIndex;
  data->playerId = local.playerId;
  data->roleTypeEnum = local.roleTypeEnum;
  data->roleStandPositionEnum = local.roleStandPositionEnum;
}

bool HeadlessBattleScene::StartScripts(std::vector<Corvane::ScriptBindingStep> more) {
  if (engine::GameObject::Find(Corvane::Facade::kManagerObjectName) == nullptr)
    engine::GameObject::Create(Corvane::Facade::kManagerObjectName);
  // Assigned, not appended, so steps left by an earlier call are dropped. The steps in `more`
  // follow the framework's and the match's, and the list is complete before the manager is added.
  Corvane::LuaManager::bindingSteps = {Corvane::BindFrameworkScriptClasses, BindMatchScriptClasses};
  Corvane::LuaManager::bindingSteps.insert(Corvane::LuaManager::bindingSteps.end(), more.begin(), more.end());
  Corvane::AppFacade::Instance().AddManager<Corvane::LuaManager>(Corvane::ManagerName::Lua);
  // The null test has to come first, as DoString is called through the pointer. The leading "=" is
  // Lua's convention for showing a chunk name as it stands in error messages.
  if (Corvane::LuaManager::lua == nullptr ||
      !Corvane::LuaManager::lua->DoString(kHeadlessBattleScripts, "=HeadlessBattle").ok) {
    spdlog::error("the headless battle scripts did not load");
    return false;
  }
  return true;
}

HeadlessBattleScene::~HeadlessBattleScene() {
  // The reference is tested because the engine may have destroyed the root before this object
  // goes.
  if (root_) engine::Object::Destroy(root_.Get());
}

// A role view counts in roles even while its model is missing. With two role views, one of them
// bound, and a ball view the result is roles 2, boundRoles 1, ball true.
HeadlessBattleScene::Views HeadlessBattleScene::Count() const {
  Views views;
  const auto* updater = root_ ? root_->GetComponent<simfw::SimEntityViewUpdater>() : nullptr;
  if (updater == nullptr) return views;
  updater->ForEachView([&](const simfw::SimEntityView& view) {
    if (view.GetComponent<FootBallManager>() != nullptr) views.ball = true;
    const auto* init = view.GetComponent<RoleInit>();
    if (init == nullptr) return;
    ++views.roles;
    if (init->roleManager) ++views.boundRoles;
  });
  return views;
}

// Positions are compared with the newest frame but animation states with the verified one, so the
// two checks may read different frames. A view gets its position check first, then either the
// ball's check or the role's.
std::string HeadlessBattleScene::FindBreach(const simfw::SimGame& game) const {
  const auto* updater = root_ ? root_->GetComponent<simfw::SimEntityViewUpdater>() : nullptr;
  if (updater == nullptr) return "the scene has no entity views";
  const simfw::Frame& latest = game.LatestFrame();
  std::string breach;
  updater->ForEachView([&](const simfw::SimEntityView& view) {
    // The walk goes on after a difference is found; this return keeps the first message from being
    // overwritten.
    if (!breach.empty()) return;
    const std::string& name = view.GetGameObject()->GetName();
    // The comparison is exact, with no tolerance, against the fixed-point position converted to
    // float. An entity without a SimTransform in that frame skips this check.
    if (const auto* at = latest.GetComponent<simfw::SimTransform>(view.Handle());
        at != nullptr && view.GetTransform()->Position() != ToEngine(at->position)) {
      breach = fmt::format("\"{}\" is not at its entity's place", name);
      return;
    }
    if (const auto* ball = view.GetComponent<FootBallManager>()) {
      if (!PlaysOneOf(*ball, Sim::QFSMAnimatorEnum::Idle, Sim::QFSMAnimatorEnum::HoldBallWalk))
        breach = "the ball's view plays neither Idle nor HoldBallWalk";
      return;
    }
    const auto* init = view.GetComponent<RoleInit>();
    const RoleManager* role = init != nullptr ? init->roleManager.Get() : nullptr;
    // Not bound yet, or bound in this step: its model moves and its state arrives with the next.
    if (role == nullptr || !role->fSMAnimatorManager || init->initRole) return;
    if (role->GetTransform()->Parent() != view.GetTransform()->Find(RoleInit::kModelParent)) {
      breach = fmt::format("player {}'s model is not under \"{}\"", role->playerId, name);
      return;
    }
    const auto* machine = game.ReadVerified<Sim::QFSMAnimatorManager>(view.Handle());
    const FSMAnimatorManagerBase& played = *role->fSMAnimatorManager;
    // A state the view's machine has no entry for is not a difference, since the view could not
    // play it.
    if (machine != nullptr && played.fSMAnimatorBaseDic.contains(machine->currentState) &&
        played.currentFSMState != machine->currentState) {
      breach = fmt::format("player {} plays {} where the simulation has {}", role->playerId,
                           Sim::QFSMAnimatorName(played.currentFSMState),
                           Sim::QFSMAnimatorName(machine->currentState));
    }
  });
  return breach;
}

}  // namespace Match
