#pragma once
// CtrlBase: the controller on every frame-sync hero, base of LeadCtrl (the local player's hero) and
// SyncCtrl (remote heroes). It holds the hero's state machine and steps it once per physics step,
// unless the scripts report a reconnection in progress (DataManager.IsReconnection), knows the
// hero's animator, skeleton points and leg boxes, and offers the small operations states and
// scripts call. The scripts add it, fill the identity fields and assign m_fsm.
//
// First frame: the ground rings, "BallTarget", the "Cover" effect and the skeleton under "Bip001": the pelvis is its
// first child, the thighs the pelvis's children 0 and 1, a calf a thigh's first child, a foot a
// calf's first child; foot points are the feet's first children, foot boxes on the feet's second
// children, calf boxes on the calves' second children, thigh boxes on the thighs' third children.
// A missing child ends the set-up with an error, leaving the rest unset. Last, the clip override
// manager on the hero gets the hero's animator as its Role slot and the hub ball's as Football.
// The skill effects both controllers keep (FindEffects) live here, so the cut-scene effect track
// reaches them through RoleEffectHolder. Main thread only.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framesync/roles/RoleColliderRange.h"
#include "framesync/roles/SyncRoleFSMMgr.h"
#include "platform/engine/physics/CharacterController.h"
#include "presentation/effects/EffectBase.h"
#include "presentation/timeline/DyncmalAnimationClipAssetManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/physics/CharacterController.h"
#include "platform/engine/physics/Collider.h"
#include "presentation/timeline/DyncmalAnimationClipAssetManager.h"

namespace FrameSync {

class Joystick;

class CtrlBase : public engine::Behaviour, public Presentation::RoleEffectHolder {
 public:
  static constexpr int kFemaleVoiceHero = 3;

  // The offline joystick, for the scripts.
  engine::Ref<Joystick> m_Joy;
  engine::Ref<engine::Animator> m_anim;
  // Set by LeadCtrl; the local hero's states move through it.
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
  engine::Ref<Presentation::EffectBase> m_CoverEffect;
  engine::Ref<Presentation::DyncmalAnimationClipAssetManager> dyncmalAnimationClipAssetManager;
  // The skill effects on the hero's effect children (FindEffects); m_CurEffect is SyncCtrl's
  // speed lines and stays unset on LeadCtrl.
  engine::Ref<Presentation::EffectBase> m_CurEffect, m_CurFireEffect, m_CurChanQiuEffect, m_CurShootXuLiEffect,
      m_CurShiXueTieWeiEffect, m_CurJueMingZhuiJiEffect, m_CurYingZiQianFengEffect, m_CurBaiBuChuanYangEffect;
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
  // Posts a command to the clip override manager's mailbox (nothing without the manager).
  void FancyFootBall(const std::string& command);
  void CoverEffectShow(bool IsEnable);
  void ShiXueEffectShow(bool IsEnable);
  void JueMingEffectShow(bool IsEnable);
  void YingZiEffectShow(bool IsEnable);
  void BaiBuChuanYangShow(bool IsEnable);
  // The shot-strength charge effect; both controllers leave it to the effect objects.
  void ShootXuLiEffect(bool /*IsShow*/) noexcept {}
  // Attaches the ball to m_BallTarget (or releases it) through the battle hub's ball.
  void SetFootParent(bool IsDaiQiu);
  // Only when the ball has its deterministic body: the shot voice, then the ball's shot.
  void ShootBall(float f_x, float f_y, float f_z);
  void SetBodyBoxCollider(bool enable);
  void SetFootBoxCollider(bool enable);
  void SetBigLegBoxCollider(bool enable);
  // Only while the machine is in ChanQiu: the tackle effect on and the tackle sound.
  void ChanQiuEffectStart(int roleIndex);
  // The fall sound.
  void BeiFallEffect(int roleIndex);
  // The tackle-range record's operations; nothing (or none) without a RoleColliderRange.
  [[nodiscard]] CtrlBase* ColliderCheck(CtrlBase* ctrl) const;
  [[nodiscard]] std::vector<CtrlBase*> GetColliderRange() const;
  [[nodiscard]] std::map<int, bool> GetTackleDic() const;
  void ClearColliderList();

  [[nodiscard]] Presentation::EffectBase* CurEffect() const override { return m_CurEffect.Get(); }
  [[nodiscard]] Presentation::EffectBase* CurFireEffect() const override { return m_CurFireEffect.Get(); }
  [[nodiscard]] bool IsLeadController() const override { return false; }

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
  // The skill effects on their named children (those missing stay unset).
  void FindEffects();
  // The first T on the object at `path` below the hero; null when either is missing.
  template <class T>
  [[nodiscard]] T* OnChild(const char* path) const {
    engine::Transform* t = GetGameObject()->GetTransform()->Find(path);
    return t != nullptr ? t->GetGameObject()->GetComponent<T>() : nullptr;
  }

 private:
  // False (logged) when a named child is missing.
  bool FindParts();
  void InitClipOverrides();
  void ShootBallEffectAndAudio() const;
};

}  // namespace FrameSync
