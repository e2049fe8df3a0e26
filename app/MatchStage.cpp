/*
 * Shows a running simulation as an engine scene, one engine frame of fixed length for each
 * verified tick. Frame copies the ball's and roles' positions from the verified frame into scene
 * objects, updates the follow camera and then steps the engine. Match events arrive separately:
 * their handlers count and restart the cut-scenes and queue the name of the moment, which the next
 * Frame stores together with the HUD's reading. Everything is shared through MatchStageState,
 * except the count of closed winning scenes, which lives in the Lua table MatchStage. Finish keeps
 * calling Frame after the match so that the last scene can end.
 */
#include "app/MatchStage.h"

#include <string>
#include <vector>

#include <spdlog/spdlog.h>

#include "framework/lua/LuaManager.h"
#include "framework/tables/GameDataConfig.h"
#include "match/HeadlessBattleScene.h"
#include "match/controls/MatchScreen.h"
#include "match/hud/HudServices.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/rendering/RenderingTypes.h"
#include "platform/lua/Stack.h"
#include "platform/simfw/frame/SimTransform.h"
#include "platform/timeline/TimelineDirector.h"
#include "platform/ui/Graphic.h"
#include "presentation/bindings/PresentationBinding.h"
#include "presentation/cameras/CameraSmoothFollow.h"
#include "presentation/cameras/CelebrateCamera.h"
#include "presentation/scene/MatchSceneLink.h"
#include "presentation/timeline/ActiveGameObjectTrack.h"
#include "presentation/timeline/CameraTrack.h"
#include "presentation/timeline/InstanceObjectTrack.h"
#include "presentation/timeline/TimeScaleTrack.h"
#include "presentation/timeline/TipTimeline.h"
#include "sim/io/Events.h"
#include "sim/data/GameData.h"
#include "sim/match/GameManager.h"
#include "sim/match/RoleBase.h"
#include "sim/record/PlayerSlot.h"

namespace app {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using Presentation::CameraLimitConfig;
using Presentation::MatchSceneLink;

namespace {

constexpr float kFrameSeconds = 1.0f / 30.0f;  // one verified tick

// The match's presentation scripts: the camera target and the close of the winning team's scene.
constexpr const char* kStageScripts = R"(
MatchStage = { winClosed = 0 }
PVPRoleManager = PVPRoleManager or {}
function PVPRoleManager.SetCameraTarget()
  local role = GameObject.Find("Role0")
  if role ~= nil then CameraSmoothFollow.Instance:SetCameraTarget(role.transform) end
end
UIGameResultCtrl = {}
function UIGameResultCtrl.CloseAnima() MatchStage.winClosed = MatchStage.winClosed + 1 end
)";

Vector3 ToVector(const simfw::SimVector3& v) { return {v.x.ToFloat(), v.y.ToFloat(), v.z.ToFloat()}; }

// Hands the stage's state to the presentation code through the MatchSceneLink interface. The
// fields are public because the stage itself writes them, from Frame and the event handlers, while
// the presentation reads them through the getters.
class StageLink final : public MatchSceneLink {
 public:
  explicit StageLink(Kind kind) : MatchSceneLink(kind) {}
  [[nodiscard]] Transform* Ball() const override { return ball.Get(); }
  [[nodiscard]] Transform* LeadRole() const override { return lead.Get(); }
  [[nodiscard]] int LeadRoleTeam() const override { return team; }
  [[nodiscard]] bool IsFirstHalf() const override { return firstHalf; }
  [[nodiscard]] bool LeftGoalIsBlue() const override { return false; }
  [[nodiscard]] const CameraLimitConfig* CameraLimits() const override { return &limits; }

  engine::Ref<Transform> ball;
  engine::Ref<Transform> lead;
  int team = 1;
  bool firstHalf = true;
  CameraLimitConfig limits;
};

// What the stage's HUD reads of the match beside the battle scene's view services: the half being
// played and the stage's camera.
class StageHudLink final : public Match::HudServices {
 public:
  // Makes itself the current HUD services on construction, so it has to exist before the match
  // screen is built. It keeps a reference to the battle link, which must outlive it.
  StageHudLink(const StageLink& battle, engine::Camera* camera) : battle_(battle), camera_(camera) {
    HudServices::SetCurrent(this);
  }
  ~StageHudLink() override {
    // Clears the registration only if it is still this object's, so services installed later by
    // someone else stay in place.
    if (HudServices::Current() == this) HudServices::SetCurrent(nullptr);
  }
  StageHudLink(const StageHudLink&) = delete;
  StageHudLink& operator=(const StageHudLink&) = delete;

  [[nodiscard]] bool IsFirstHalf() const override { return battle_.firstHalf; }
  [[nodiscard]] engine::Camera* MatchCamera() const override { return camera_; }
  [[nodiscard]] float MaxShootBallDis() const override { return kDefaultMaxShootBallDis; }

 private:
  const StageLink& battle_;
  engine::Camera* camera_;
};

// The pitch's camera rectangles of the match scene.
CameraLimitConfig StageLimits() {
  CameraLimitConfig c;
  // Each line gives the normal, right and right second-half rectangles the same bound: x runs from
  // -40 to 40 and z from -60 to 60 in all three.
  c.CameraLimitNormalMinX = c.CameraLimitRightMinX = c.CameraLimitRightSecondHalfMinX = -40;
  c.CameraLimitNormalMaxX = c.CameraLimitRightMaxX = c.CameraLimitRightSecondHalfMAXX = 40;
  c.CameraLimitNormalMinZ = c.CameraLimitRightMinZ = c.CameraLimitRightSecondHalfMinZ = -60;
  c.CameraLimitNormalMaxZ = c.CameraLimitRightMaxZ = c.CameraLimitRightSecondHalfMAXZ = 60;
  return c;
}

// A hidden object of the stage that a cut-scene shows.
GameObject* Hidden(const char* name, Transform* parent) {
  GameObject* go = GameObject::Create(name, parent);
  go->SetActive(false);
  return go;
}

}  // namespace

// Member order matters, because members are destroyed in reverse: the engine is declared first and
// so outlives the views, the HUD link and the scene references. The battle link likewise outlives
// hudLink, which refers to it. The raw pointers are not owned here; they point at objects created
// in the scene.
struct MatchStageState {
  engine::Engine engine;
  StageLink battle{MatchSceneLink::Kind::Battle};
  StageLink offline{MatchSceneLink::Kind::Offline};
  GameObject* root = nullptr;
  engine::Camera* camera = nullptr;
  Presentation::CameraSmoothFollow* follow = nullptr;
  Presentation::CelebrateCamera* celebrate = nullptr;
  Presentation::WinTeamTimeline* winTip = nullptr;
  timeline::TimelineDirector* kickOff = nullptr;
  timeline::TimelineDirector* goal = nullptr;
  timeline::TimelineDirector* win = nullptr;
  std::vector<engine::Ref<Transform>> roles;
  std::unique_ptr<Match::HeadlessBattleScene> views;  // the battle scene with the role and ball views
  MatchStage::Counts counts;
  int viewBreaches = 0;
  bool started = false;
  std::unique_ptr<StageHudLink> hudLink;
  Match::MatchScreen screen;  // the HUD and the local role's aiming markers; the panel comes with the pointers
  bool clockConfigured = false;
  std::vector<std::string> pendingMoments;  // kept at the next frame, once the HUD has heard them
  std::vector<MatchStage::HudMoment> moments;
};

namespace {

timeline::TimelineDirector* Director(const char* name, Transform* parent,
                                     std::shared_ptr<timeline::TimelineAsset> asset,
                                     timeline::DirectorWrapMode wrap) {
  auto* director = GameObject::Create(name, parent)->AddComponent<timeline::TimelineDirector>();
  director->SetPlayableAsset(std::move(asset));
  director->SetWrapMode(wrap);
  return director;
}

// Adds one track holding one clip, with start and duration in seconds. The track is returned
// because bindings are made on its address, and callers keep that reference while they add further
// tracks to the same asset.
template <class TrackT, class ClipT>
TrackT& TrackWith(timeline::TimelineAsset& asset, const char* name, std::shared_ptr<ClipT> clip, double start,
                  double duration) {
  auto& track = asset.CreateTrack<TrackT>(name);
  track.CreateClip(std::move(clip), start, duration);
  return track;
}

// A clip that switches on the object of this name. The name must match one of the hidden objects
// BuildScene puts under the stage's root, which is what these tracks are bound to; renaming one
// side alone breaks the cut-scene.
std::shared_ptr<Presentation::ActiveGameObjectTrackAsset> Show(const char* name) {
  auto clip = std::make_shared<Presentation::ActiveGameObjectTrackAsset>();
  clip->activeGameObjectConfList = {{name, true}};
  return clip;
}

// Kick-off: the banner and a plain background on the main camera.
void BuildKickOff(MatchStageState& s) {
  auto asset = std::make_shared<timeline::TimelineAsset>("KickOff");
  auto& banner =
      TrackWith<Presentation::ActiveGameObjectTrack>(*asset, "Banner", Show("KickOffBanner"), 0, 1.5);
  auto look = std::make_shared<Presentation::CameraTrackAsset>();
  look->clearFlags = engine::CameraClearFlags::SolidColor;
  auto& lookTrack = TrackWith<Presentation::CameraTrack>(*asset, "Look", look, 0, 1.5);
  s.kickOff = Director("KickOffTimeline", s.root->GetTransform(), asset, timeline::DirectorWrapMode::None);
  // The banner track gets the root, because its clip names an object below it; the look track gets
  // the camera whose background it changes.
  s.kickOff->SetGenericBinding(&banner, s.root->GetTransform());
  s.kickOff->SetGenericBinding(&lookTrack, s.camera);
}

// Goal: the celebration title, fireworks on the ball and a short slow motion.
void BuildGoal(MatchStageState& s) {
  auto asset = std::make_shared<timeline::TimelineAsset>("Goal");
  auto& title =
      TrackWith<Presentation::ActiveGameObjectTrack>(*asset, "Title", Show("CelebrateTitle"), 0, 2.0);
  auto fireworks = std::make_shared<Presentation::InstanceObjectTrackAsset>();
  fireworks->instanceObjectName = "GoalFireworks";
  auto& spawn = TrackWith<Presentation::InstanceObjectTrack>(*asset, "Fireworks", fireworks, 0, 2.0);
  auto slow = std::make_shared<Presentation::TimeScaleTrackAsset>();
  slow->timeScale = 0.5f;
  // The only track of this scene that is given no binding, so its reference is dropped.
  TrackWith<Presentation::TimeScaleTrack>(*asset, "Slow", slow, 0, 1.0);
  s.goal = Director("GoalTimeline", s.root->GetTransform(), asset, timeline::DirectorWrapMode::None);
  s.goal->SetGenericBinding(&title, s.root->GetTransform());
  // The binding takes the ball's transform as it is now, so BuildScene has to create the ball
  // before it builds this timeline.
  s.goal->SetGenericBinding(&spawn, s.battle.ball.Get());
}

// Winning team: the scene with its tip, held until the scripts close it.
void BuildWin(MatchStageState& s) {
  auto asset = std::make_shared<timeline::TimelineAsset>("WinTeam");
  auto& scene = TrackWith<Presentation::ActiveGameObjectTrack>(*asset, "Scene", Show("WinTeam"), 0, 1.0);
  // Hold keeps the scene at its end after the 1 second of its clip, until Frame stops the
  // director. The other two scenes use None and need no closing.
  s.win = Director("WinTeamTimeline", s.root->GetTransform(), asset, timeline::DirectorWrapMode::Hold);
  s.win->SetGenericBinding(&scene, s.root->GetTransform());
}

// Objects come first and timelines last, because the timelines bind to the root, the camera and
// the ball.
void BuildScene(MatchStageState& s) {
  engine::RegisterRenderingTypes();
  s.root = GameObject::Create("MatchStage");
  GameObject* rig = GameObject::Create("CameraRig");
  // The camera is a child of the rig, and the follow component sits on the rig.
  GameObject* cameraObject = GameObject::Create("Main Camera", rig->GetTransform());
  cameraObject->SetTag("MainCamera");
  s.camera = cameraObject->AddComponent<engine::Camera>();
  s.camera->SetFieldOfView(35);
  s.follow = rig->AddComponent<Presentation::CameraSmoothFollow>();
  s.follow->m_OriginEuler = 30;
  s.follow->SetFieldOfViewModel(4);
  s.battle.ball = GameObject::Create("Ball")->GetTransform();
  // Only the offline link is given these limits; the battle link keeps a default-constructed
  // configuration.
  s.offline.limits = StageLimits();

  Hidden("KickOffBanner", s.root->GetTransform());
  GameObject* title = Hidden("CelebrateTitle", s.root->GetTransform());
  s.celebrate = title->AddComponent<Presentation::CelebrateCamera>();
  // The goal handler fills both texts through SetNameAndGoadText, so they are assigned here,
  // before any event can arrive.
  s.celebrate->m_PlayerName_Text =
      GameObject::Create("Name", title->GetTransform())->AddComponent<ui::Text>();
  s.celebrate->m_PlayerGoInGoad_Text =
      GameObject::Create("Goal", title->GetTransform())->AddComponent<ui::Text>();
  GameObject* winScene = Hidden("WinTeam", s.root->GetTransform());
  s.winTip = winScene->AddComponent<Presentation::WinTeamTimeline>();
  s.winTip->tipText = GameObject::Create("Tip", winScene->GetTransform())->AddComponent<ui::Text>();

  BuildKickOff(s);
  BuildGoal(s);
  BuildWin(s);
}

// The clock shows the match's own half as a football half: the match-length settings take the half
// from the match's game data, once the match has it.
void ConfigureClock(MatchStageState& s, const simfw::Frame& frame) {
  const auto* manager = frame.GetSingleton<Sim::GameManager>();
  // The manager is missing until the match has set itself up. The flag is raised only once it is
  // found, so earlier time events try again and later ones do nothing.
  if (s.clockConfigured || manager == nullptr) return;
  s.clockConfigured = true;
  GameObject* config = GameObject::Create("GameDataConfig", s.root->GetTransform());
  // Kept inactive until the component has its data, so that activating it finds the asset already
  // set. The data is an object of its own and does not depend on the frame staying alive.
  config->SetActive(false);
  config->AddComponent<Corvane::GameDataConfig>()->gameDataAsset =
      std::make_shared<Sim::GameData>(manager->GetGameData(frame));
  config->SetActive(true);
}

// Stopping first makes the scene start over if it is still playing, as when a second goal falls
// within the 2 seconds of the first one's title.
void Replay(timeline::TimelineDirector& director) {
  director.Stop();
  director.Play();
}

}  // namespace

MatchStage::MatchStage(simfw::SimGame& game, const Match::LocalPlayerIdentity& local)
    : game_(game), state_(std::make_unique<MatchStageState>()) {
  MatchStageState& s = *state_;
  // The order of the two conditions matters: the stage's scripts run only after the script layer
  // has started, which is also what makes the lua pointer usable. A failure is logged and the
  // stage is built all the same.
  if (!Match::HeadlessBattleScene::StartScripts({Presentation::BindPresentationScriptClasses}) ||
      !Corvane::LuaManager::lua->DoString(kStageScripts, "=MatchStage").ok)
    spdlog::error("match stage: the presentation scripts did not load");
  BuildScene(s);
  s.views = std::make_unique<Match::HeadlessBattleScene>(local);

  // Has to precede BuildMatchScreen below, which is told with hudServices = false not to bring
  // services of its own.
  s.hudLink = std::make_unique<StageHudLink>(s.battle, s.camera);
  game_.AddListener(this);
  auto& events = game_.Events();
  // Before the HUD's clock hears its first time.
  events.Subscribe<Sim::EventGameTime>(
      this, [this](const Sim::EventGameTime&) { ConfigureClock(*state_, game_.VerifiedFrame()); });
  s.screen = Match::BuildMatchScreen({.fightPanel = false, .hudServices = false}, s.root->GetTransform());

  events.Subscribe<Sim::EventOpenBall>(this, [this](const Sim::EventOpenBall& e) {
    // The event also comes with openBall false, which is not a kick-off and must not be counted.
    if (!e.openBall) return;
    MatchStageState& st = *state_;
    // The camera is placed only at the first kick-off. Later ones, after a goal or half time, just
    // count and replay the scene, so the camera goes on from where it is.
    if (!st.started) {
      st.started = true;
      st.follow->SetRightView(false);
      st.follow->SetCamera();
    }
    ++st.counts.kickOffs;
    st.pendingMoments.emplace_back("kick-off");
    Replay(*st.kickOff);
  });
  events.Subscribe<Sim::EventComeInGoal>(this, [this](const Sim::EventComeInGoal& e) {
    MatchStageState& st = *state_;
    ++st.counts.goals;
    // The player is shown by number, so playerId 3 gives the title "Player 3".
    st.celebrate->SetNameAndGoadText("Player " + std::to_string(e.playerId), "GOAL");
    st.follow->SetCameraShake();
    st.pendingMoments.emplace_back("goal");
    Replay(*st.goal);
  });
  events.Subscribe<Sim::EventHalfOver>(this, [this](const Sim::EventHalfOver&) {
    MatchStageState& st = *state_;
    // The HUD link reads this same field, so the scene and the HUD change halves together.
    st.battle.firstHalf = false;
    st.follow->SetRightView(true);
    st.pendingMoments.emplace_back("half time");
  });
  events.Subscribe<Sim::EventGameOver>(this, [this](const Sim::EventGameOver&) {
    MatchStageState& st = *state_;
    ++st.counts.wins;
    st.pendingMoments.emplace_back("game over");
    Replay(*st.win);
  });
}

MatchStage::~MatchStage() {
  // Callbacks are cut off before anything is torn down, since each of them uses state_.
  // UnsubscribeAll drops all five event handlers, which were registered with this object as their
  // key.
  game_.RemoveListener(this);
  game_.Events().UnsubscribeAll(this);
  // The HUD's components unsubscribe from the running game while it still runs.
  if (state_->screen.hud.canvas != nullptr) engine::Object::DestroyImmediate(state_->screen.hud.canvas);
  if (state_->screen.markers.root != nullptr) engine::Object::DestroyImmediate(state_->screen.markers.root);
}

// The frame passed in is not used: Frame fetches the verified frame itself, so that Finish can
// call it without a tick.
void MatchStage::OnTickVerified(simfw::SimGame& /*game*/, const simfw::Frame& /*frame*/) { Frame(); }

void MatchStage::Frame() {
  MatchStageState& s = *state_;
  const simfw::Frame& frame = game_.VerifiedFrame();
  // Done before this frame's engine step, so the reading shows the HUD as the events left it and
  // not after a further 1/30 second.
  for (std::string& what : s.pendingMoments) s.moments.push_back({std::move(what), s.screen.hud.Read()});
  s.pendingMoments.clear();
  // Without a manager the positions stay as they are, while the camera and the engine still
  // advance.
  if (const auto* manager = frame.GetSingleton<Sim::GameManager>()) {
    if (const auto* ball = frame.GetComponent<simfw::SimTransform>(manager->football))
      s.battle.ball->SetPosition(ToVector(ball->position));
    for (int slot = 0; slot < Sim::kMaxPlayerSlots; ++slot) {
      const simfw::EntityHandle entity = manager->GetPlayer(frame, slot);
      const auto* at = frame.GetComponent<simfw::SimTransform>(entity);
      // A slot without a transform has no role on the pitch. Its scene object, if it ever had one,
      // stays where it was.
      if (at == nullptr) continue;
      // Indexed by slot, so gaps are possible: with only slots 0 and 3 taken, the size goes from 1
      // to 4 and entries 1 and 2 stay empty.
      if (s.roles.size() <= static_cast<std::size_t>(slot))
        s.roles.resize(static_cast<std::size_t>(slot) + 1);
      // Created on first sight and reused afterwards. The name matters: the stage's
      // SetCameraTarget script looks for "Role0".
      if (!s.roles[static_cast<std::size_t>(slot)])
        s.roles[static_cast<std::size_t>(slot)] =
            GameObject::Create("Role" + std::to_string(slot))->GetTransform();
      s.roles[static_cast<std::size_t>(slot)]->SetPosition(ToVector(at->position));
      // Slot 0 is the local player. Both links get its transform, but only the battle link gets
      // its team.
      if (slot == 0) {
        s.battle.lead = s.offline.lead = s.roles[0];
        if (const auto* base = frame.GetComponent<Sim::RoleBase>(entity))
          s.battle.team = static_cast<int>(base->teamFlag);
      }
    }
  }
  // Comes after the position updates, so the camera works from this tick's positions and not the
  // previous tick's.
  s.follow->IsInView();
  s.follow->SetCameraSetting();
  // The headless player goes on as soon as the winning team's tip shows.
  if (s.winTip->showTip) {
    // CallLua lets the scripts close the scene, which raises winClosed in their table; Stop then
    // releases the director from its Hold.
    s.winTip->CallLua();
    s.win->Stop();
  }
  // Last, so components and timelines run on the positions and camera settings made above.
  s.engine.Step(kFrameSeconds);
}

void MatchStage::Finish(float seconds) {
  // The default 10 seconds allow about 300 frames. The loop ends early once the scripts have
  // counted a close; without a winning scene it runs the full time. Its first frame also stores a
  // moment that is still queued.
  for (float t = 0; t < seconds && CutScenes().winClosed == 0; t += kFrameSeconds) Frame();
  for (const HudMoment& m : state_->moments)
    spdlog::info("hud after {}: score {} - {}, clock {}, tip \"{}\" {}", m.what, m.hud.mineScore, m.hud.enemyScore,
                 m.hud.clock, m.hud.tip, m.hud.tipShown ? "shown" : "hidden");
  const Counts c = CutScenes();
  spdlog::info(
      "presentation: {} kick-off, {} goal and {} winning-team cut-scenes ({} closed by the scripts); camera "
      "at "
      "({:.1f}, {:.1f})",
      c.kickOffs, c.goals, c.wins, c.winClosed, CameraX(), CameraZ());
}

MatchStage::Counts MatchStage::CutScenes() const noexcept {
  Counts c = state_->counts;
  // The closes are counted in Lua, so they are read afresh on each call and merged into a copy.
  // The number stays 0 when the script layer or its table is absent.
  if (Corvane::LuaManager::lua != nullptr)
    if (const auto scripts = Corvane::LuaManager::lua->Globals().Get<::lua::LuaTable>("MatchStage"))
      c.winClosed = static_cast<int>(scripts->Get<double>("winClosed").value_or(0));
  return c;
}

bool MatchStage::CheckViews() {
  const std::string breach = state_->views->FindBreach(game_);
  // An empty text means that the views agree. Five failing calls in a row give one log line, a
  // count of 5 and false each time.
  if (breach.empty()) return true;
  // The first one tells what broke; the count tells for how long.
  if (state_->viewBreaches++ == 0) spdlog::error("views: {}", breach);
  return false;
}

MatchStage::ViewCounts MatchStage::Views() const {
  const Match::HeadlessBattleScene::Views views = state_->views->Count();
  // Filled by position, so this must follow the order of the fields in ViewCounts.
  return {views.roles, views.boundRoles, views.ball, state_->viewBreaches};
}
const std::vector<MatchStage::HudMoment>& MatchStage::HudMoments() const noexcept { return state_->moments; }

float MatchStage::CameraX() const noexcept { return state_->camera->GetTransform()->Position().x; }
float MatchStage::CameraZ() const noexcept { return state_->camera->GetTransform()->Position().z; }

}  // namespace app
