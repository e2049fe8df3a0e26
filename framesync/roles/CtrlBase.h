#pragma once
// CtrlBase: the controller on every frame-sync hero, base of LeadCtrl (the local player's hero) and
// SyncCtrl (remote heroes). It holds the hero's state machine and steps it once per physics step,
// unless the scripts report a reconnection in progress (DataManager.IsReconnection), knows the
// hero's animator, skeleton points and leg boxes, and offers the small operations states and
// scripts call. The scripts add it, fill the identity fields and assign m_fsm.
//
// First frame: the ground rings, "BallTarget" and the skeleton under "Bip001": the pelvis is its
// first child, the thighs the pelvis's children 0 and 1, a calf a thigh's first child, a foot a
// calf's first child; foot points are the feet's first children, foot boxes on the feet's second
// children, calf boxes on the calves' second children, thigh boxes on the thighs' third children.
// A missing child ends the set-up with an error, leaving the rest unset. Last, the clip override
// manager (when the hero has one) takes the hero's animator as Role and the ball's as Football.
// Main thread only.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framesync/roles/RoleColliderRange.h"
#include "framesync/roles/SyncRoleFSMMgr.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/physics/CharacterController.h"
#include "platform/engine/physics/Collider.h"
#include "presentation/timeline/DyncmalAnimationClipAssetManager.h"

namespace FrameSync {

class CtrlBase : public engine::Behaviour {
 public:
  static constexpr int kFemaleVoiceHero = 3;

  engine::Ref<engine::Animator> m_anim;
  // The local hero's; its states move the hero through it.
  engine::Ref<engine::CharacterController> m_char;
  // Tackle-range bookkeeping on the same object, when the hero has one.
  engine::Ref<RoleColliderRange> m_ColliderRange;
  std::shared_ptr<SyncRoleFSMMgr> m_fsm;
  int m_PlayerId = 0;
  int m_SelectRoleId = 0;
  int m_TeamIndex = 0;
  int m_PreTeamIndex = 0;
  int m_RoomOwnerFlag = 0;
  int m_TeamFlag = 0;
  int m_RoomId = 0;
  std::string m_playerName;
  engine::Ref<engine::GameObject> m_CurCircle;
  engine::Ref<engine::GameObject> m_CurCircleOfMyTeam;
  engine::Ref<engine::GameObject> m_CurCircleOfOtherTeam;
  engine::Ref<engine::Transform> m_BallTarget;
  std::vector<engine::Ref<engine::BoxCollider>> m_Body_Boxs;
  bool bindFootBall = false;
  bool interceptionSuccess = false;
  // Left foot, right foot, left calf, right calf.
  std::array<engine::Ref<engine::BoxCollider>, 4> m_Boxs{};
  // Left and right thigh.
  std::array<engine::Ref<engine::BoxCollider>, 2> m_BigLeg_Boxs{};
  engine::Ref<engine::Transform> footleft;
  engine::Ref<engine::Transform> footright;

  virtual void TingQiu() {}
  // The run-time clip override manager on the hero's object; null when it has none.
  [[nodiscard]] Presentation::DyncmalAnimationClipAssetManager* dyncmalAnimationClipAssetManager() const;
  // Posts a command of the fancy moves to the clip override manager.
  void FancyFootBall(const std::string& command);
  // Attaches the ball to m_BallTarget (or releases it) through the battle hub's ball.
  void SetFootParent(bool IsDaiQiu);
  // Only when the ball has its deterministic body: the shot voice, then the ball's shot.
  void ShootBall(float f_x, float f_y, float f_z);
  void SetBodyBoxCollider(bool enable);
  void SetFootBoxCollider(bool enable);
  void SetBigLegBoxCollider(bool enable);
  // Only while the machine is in ChanQiu: the tackle sound.
  void ChanQiuEffectStart(int roleIndex);
  // The fall sound.
  void BeiFallEffect(int roleIndex);
  // The tackle-range record's operations; nothing (or none) without a RoleColliderRange.
  [[nodiscard]] CtrlBase* ColliderCheck(CtrlBase* ctrl) const;
  [[nodiscard]] std::vector<CtrlBase*> GetColliderRange() const;
  [[nodiscard]] std::map<int, bool> GetTackleDic() const;
  void ClearColliderList();

 protected:
  void Start() override;
  void FixedUpdate() override;

  // Plays an audio item of the audio controller, when there is one.
  static void PlayAudio(const std::string& item);
  // A whole number from lo to hi (inclusive) for the sound variations.
  [[nodiscard]] static int Draw(int lo, int hi);
  // Every active box collider on the hero and its children, disabled; then the leg boxes disabled.
  void GatherBodyBoxesAndDisable();
  // Tells the foot and calf boxes' FootCollider whose they are.
  void TellFootColliders() const;

 private:
  // False (logged) when a named child is missing.
  bool FindParts();
  void ShootBallEffectAndAudio() const;
};

}  // namespace FrameSync
