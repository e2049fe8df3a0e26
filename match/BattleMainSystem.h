#pragma once
// The behaviour at the root of the battle scene: where the match code finds the scene's shared
// objects and the match-wide flags, and the scripts' way to join and leave a match of the
// simulation framework (through the hosted connection screens, Corvane::SimConnection) and to flip
// small scene switches. Its frame update advances the framework's hand-stepped routine runner and the
// reachability check, so both run only while a battle scene is loaded. Most flags are the scripts';
// gameIsPause and gameIsForce follow the application's pause and focus changes. Main thread only; the
// one value read elsewhere, m_IsGameing, is the battle connection's process-wide atomic flag.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "framework/routines/CoroutineManager.h"
#include "match/BattleFrameSyncHub.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/rendering/Light.h"
#include "platform/engine/rendering/Renderer.h"
#include "platform/physfix/PhysFixed.h"

// The hub holds the scene's shared objects of the whole client by reference; their classes are
// complete only where the hub uses them.
namespace Corvane {
class FramePing;
}
namespace FrameSync {
class PhysicsSyncNetManager;
class SyncJoystick;
class SyncNetConfig;
class hitShield;
}  // namespace FrameSync
namespace Presentation {
class CameraSmoothFollow;
class CelebrateCamera;
class CMvcamManager;
}  // namespace Presentation
namespace postfx {
class PostProcessProfile;
}
namespace timeline {
class TimelineDirector;
}

namespace Match {

class BattleRolePosConfig;
class FootBallControllerComponent;
class FootBallDoorFrameConfig;
class FootballerConfig;
class GoalAnimatorManager;

class BattleMainSystem : public engine::Behaviour {
 public:
  // The built-in post-processing profiles of SetCameraPro.
  static constexpr const char* kSelectRoleProfile = "SelectRoleProcessing";
  static constexpr const char* kMainCityProfile = "MainCityProcessing";
  // Names of the goals in the frame-sync physics (SetQiuMenTag).
  static constexpr const char* kLeftGoalObject = "MySoccerGoal_DP";
  static constexpr const char* kRightGoalObject = "EnemySoccerGoal_DP";

  // The hub of the loaded battle scene; null once it is destroyed.
  [[nodiscard]] static BattleMainSystem* Instance() noexcept { return instance_.Get(); }

  // The scene's shared objects (set by the scene, except the three taken at creation).
  engine::Ref<Corvane::FramePing> m_FramePing;
  engine::Ref<Presentation::CameraSmoothFollow> cameraSmoothFollow;
  engine::Ref<Presentation::CMvcamManager> cMvcamManager;
  engine::Ref<FootBallControllerComponent> footBall;          // the frame-sync ball
  engine::Ref<BattleRolePosConfig> battleRolePosConfig;       // on the hub's object, taken at creation
  engine::Ref<FrameSync::SyncNetConfig> syncNetConfig;        // on the hub's object, taken at creation
  std::shared_ptr<Match::FootballerConfig> FootballerConfig;  // the built-in "FootballerConfig"
  engine::Ref<engine::Transform> m_LeftQiuMen, m_RightQiuMen;
  engine::Ref<GoalAnimatorManager> m_RedGoal, m_BlueGoal;
  std::shared_ptr<FootBallDoorFrameConfig> footBallDoorFrameConfig;
  engine::Ref<FrameSync::PhysicsSyncNetManager> physicsSyncNetManager;
  std::shared_ptr<postfx::PostProcessProfile> m_SelectCameraPro, m_MainCityCameraPro;  // loaded at creation
  engine::Ref<timeline::TimelineDirector> m_timelineDirector;
  engine::Ref<engine::Transform> m_CamParent;
  engine::Ref<Presentation::CelebrateCamera> m_CelebrateTitle;
  engine::Ref<engine::Transform> RightGoal, LeftGoal, m_GameOverWinTeamPos, m_NewRolePos;
  engine::Ref<FrameSync::hitShield> m_HitShield;  // found by the start routine

  std::int32_t MapIndex = 1;
  std::int32_t m_GameModel = 0;  // the match type of StartGame(fightType)
  bool IsCanPickBall = false;
  bool IsDaiQiu = false;
  bool IsInPassBall = false;
  bool IsPassBall = false;
  bool IsOpenBall = false;  // play runs after a kick-off (the simulation's kick-off event)
  bool IsStartGame = false;
  bool IsInSpeedTest = false;
  bool IsBaiBuChuanYang = false;
  bool IsShiXueTieWei = false;
  bool IsYingZiChuanShuo = false;
  bool IsJueMingZhuiJi = false;
  bool IsFirstHalf = true;
  physfix::PhysFixed GetBallDis = physfix::PhysFixed::FromRatio(55, 100);
  physfix::PhysFixed GetBallHigh = physfix::PhysFixed::FromRatio(2, 10);
  physfix::PhysFixed RoleToBindPosDis = physfix::PhysFixed::FromRatio(625, 1000);
  float m_FootCamSpeed = 0.0f;
  float m_DefaultFootCamSpeed = 0.0f;
  float dtTimer = 1.0f;
  float dtTimer1 = 0.3f;
  float AngleClamp = 15.0f;
  float m_TimeScale = 0.0f;  // SetTimeScale's scale when given 0
  float m_ScaleTime = 0.0f;  // and its length when given 0
  float m_UpSpeed = 0.0f, m_MoveDelayTimer = 0.0f, m_MoveTimer = 0.0f, m_FadeTimer = 0.0f, m_FadeDelayTimer = 0.0f,
        m_AloneFadeTimer = 0.0f, m_AloneFadeDelayTimer = 0.0f;
  bool gameIsPause = false;  // the application is in the background
  bool gameIsForce = false;  // the application has focus
  // Scene objects the battle scene sets.
  engine::Ref<engine::GameObject> m_OpenBallCollider, m_QianFengHouWeiCollider, m_ZhongFengCollider1,
      m_ZhongFengCollider2, m_LeftEffect, m_RightEffect, m_CelebrateCamera;
  engine::Ref<engine::Light> m_SunLight;
  // Found at the first frame and by the start routine.
  engine::Ref<engine::Camera> m_GUICamera;
  engine::Ref<engine::GameObject> m_FootballNet;
  engine::Ref<engine::MeshRenderer> m_FootBallNetMesh;
  engine::Ref<engine::GameObject> m_footballSceneObjectManagerObj;
  engine::Ref<FrameSync::SyncJoystick> joystickObj;  // the frame-sync path's move joystick (scene field)

  // A frame-sync battle is being played: the battle connection reports a lost link only then.
  [[nodiscard]] static bool IsGameing() noexcept;
  static void SetIsGameing(bool gameing) noexcept;
  // Reading gives the stored value; writing stores it negated.
  [[nodiscard]] std::int32_t PlayerId() const noexcept { return m_PlayerId; }
  void SetPlayerId(std::int32_t id) noexcept { m_PlayerId = -id; }
  [[nodiscard]] bool IsInShoot() const noexcept { return isInShoot_; }
  // How many times IsInShoot was written (it is written only on a change).
  [[nodiscard]] int InShootWrites() const noexcept { return inShootWrites_; }

  // Stores the match type and hands the camera to the follow camera: its tween stopped, it on.
  void StartGame(std::int32_t fightType);
  // Joins the match of `battleRoomName` in the relay region at index `battleServerRegin`: resumes the
  // room screen, stores region and room in the LocalDataManager, connects, then calls the scripts'
  // PVPRoleManager.JoinGame. A region outside the connection's list, or no hosted connection, is
  // logged and the join given up before the scripts are told.
  void StartGame(std::int32_t battleServerRegin, const std::string& battleRoomName);
  // Disconnects the relay client by the client's own wish (nothing without one).
  void StopGame();
  // Leaves the running match by the client's own wish.
  void OverGame();
  // The frame-sync ball's parent at GameConfig's in-match dribble place (of the client's
  // GameMainSystem), the ball at its origin; nothing without the ball, its parent or the config.
  void SetFootBall();
  // The same at the main city's ball place.
  void SetMainCityFootBallPositionAndAngle();
  // Tags the two goals of the frame-sync physics and every active object below each.
  void SetQiuMenTag(const std::string& leftTag, const std::string& rightTag);
  // The follow camera's post-processing profile: the main city's (true) or the role selection's.
  void SetCameraPro(bool state);
  void SetFog(bool fog);
  void SetCelebrateCamera(bool IsCelebrate);
  void SetInShoot(bool IsShow);
  void Check();
  void SetmOpenBallCollider(bool state);
  void SetOccupation(std::int32_t occipationType);
  void SetOccupationActive(bool b1, bool b2, bool b3);
  void SetSunLightShadow(bool state);
  // Not 0: shows the goal-net mesh; exactly 0 hides it and rewinds the net's animation (the
  // MastAnimation on the first footballNet of the scene's FootballSceneObjectManager).
  void SetFootBallNetMaterial(float num);
  [[nodiscard]] static bool CheckIsEmail(std::string_view email);
  // Sets the engine's time scale (`scale`, or m_TimeScale for 0) and queues a restore to 1 after
  // `timer` (or m_ScaleTime for 0) seconds of scaled frame time. A scale at or below 0 would hold
  // that timer for good, so its restore counts unscaled frame time instead.
  void SetTimeScale(float scale, float timer);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  // The application's focus and background state (what OnApplicationManager reports), taken by the
  // hub itself since the framework below does not know it.
  void OnApplicationFocus(bool focused) override { gameIsForce = focused; }
  void OnApplicationPause(bool paused) override { gameIsPause = paused; }

 private:
  static Custom::Tools::Coroutine::Enumerator StartRoutine(engine::Ref<BattleMainSystem> hub);
  void FindNet();
  void PlaceFootBall(engine::Vector3 position, engine::Vector3 euler);

  static inline engine::Ref<BattleMainSystem> instance_;
  std::int32_t m_PlayerId = 0;
  bool isInShoot_ = false;
  int inShootWrites_ = 0;
  std::shared_ptr<Custom::Tools::Coroutine::Coroutine> startRoutine_;
  std::function<void(engine::GameObject*)> restoreTimeScale_;
  float unscaledRestoreIn_ = -1.0f;  // < 0: none pending
  BattleFrameSyncHub frameSyncHub_{*this};
};

}  // namespace Match
