/*
 * Connects a hero to its child objects at its first frame, then steps its state machine and passes
 * small requests on to the ball, effects, boxes and audio. Start fills references that later calls
 * go through, so a request for a part that is not there yet is dropped. LeadCtrl and SyncCtrl run
 * this Start first and then call FindEffects and GatherBodyBoxesAndDisable, because the skill
 * effects and the body box list are still empty after it. The ball is fetched from the match hub
 * at each use and not stored.
 */
#include "framesync/roles/CtrlBase.h"

#include <random>

#include <spdlog/spdlog.h>

#include "framesync/FrameSyncBall.h"
#include "framesync/MatchHub.h"
#include "framesync/roles/FootCollider.h"
#include "framework/sound/AudioController.h"
#include "framework/util/Util.h"

namespace FrameSync {
namespace {

// A null parent is accepted and logged like a missing child, so lookups can be chained without
// checks in between. One missing joint is then reported for the joints below it too: without the
// pelvis, FindParts logs the pelvis, both thighs, both calves and both feet, seven messages.
engine::Transform* Child(engine::Transform* parent, int index, const char* what) {
  engine::Transform* child = parent != nullptr ? parent->GetChild(index) : nullptr;
  if (child == nullptr) spdlog::error("未找到对象：{}", what);
  return child;
}

// Null has two causes: the child is missing, which is logged, or it carries no BoxCollider, which
// is not.
engine::BoxCollider* BoxOn(engine::Transform* parent, int index, const char* what) {
  engine::Transform* t = Child(parent, index, what);
  return t != nullptr ? t->GetGameObject()->GetComponent<engine::BoxCollider>() : nullptr;
}

void Switch(const engine::Ref<Presentation::EffectBase>& effect, bool on) {
  if (Presentation::EffectBase* e = effect.Get()) e->ChangeEmissionEnable(on);
}

// References without a box are skipped, so arrays that FindParts filled only in part can be
// passed.
void Enable(std::span<const engine::Ref<engine::BoxCollider>> boxes, bool enable) {
  for (const auto& box : boxes)
    if (engine::BoxCollider* b = box.Get()) b->SetEnabled(enable);
}

}  // namespace

bool CtrlBase::FindParts() {
  engine::Transform* self = GetGameObject()->GetTransform();
  const auto find = [self](const char* name) -> engine::Transform* {
    engine::Transform* t = self->Find(name);
    if (t == nullptr) spdlog::error("未找到对象：{}", name);
    return t;
  };
  engine::Transform* ring = find("Role_JiaoDiGuangQuan");
  engine::Transform* mine = find("Role_JiaoDiGuangQuanOfMyTeam");
  engine::Transform* other = find("Role_JiaoDiGuangQuanOfOtherTeam");
  engine::Transform* target = find("BallTarget");
  engine::Transform* bip = find("Bip001");
  // The five names are looked up before this test, so a single run logs every missing one. Up to
  // here nothing has been stored on the hero.
  if (ring == nullptr || mine == nullptr || other == nullptr || target == nullptr || bip == nullptr)
    return false;
  m_CurCircle = ring->GetGameObject();
  m_CurCircleOfMyTeam = mine->GetGameObject();
  m_CurCircleOfOtherTeam = other->GetGameObject();
  m_BallTarget = target;
  m_ColliderRange = GetGameObject()->GetComponent<RoleColliderRange>();

  engine::Transform* pelvis = Child(bip, 0, "Bip001 Pelvis");
  std::array<engine::Transform*, 2> thighs{Child(pelvis, 0, "L Thigh"), Child(pelvis, 1, "R Thigh")};
  std::array<engine::Transform*, 2> calves{Child(thighs[0], 0, "L Calf"), Child(thighs[1], 0, "R Calf")};
  std::array<engine::Transform*, 2> feet{Child(calves[0], 0, "L Foot"), Child(calves[1], 0, "R Foot")};
  // Testing the feet is enough, since a null pelvis, thigh or calf ends in a null foot. The rings
  // and the ball target set above are kept, but Start then skips the foot colliders and the clip
  // overrides.
  if (feet[0] == nullptr || feet[1] == nullptr) return false;
  // From here on a missing foot point or box child is logged and left null, and the set-up still
  // succeeds.
  footleft = Child(feet[0], 0, "L Foot point");
  footright = Child(feet[1], 0, "R Foot point");
  // Side 0 is left and side 1 right, so side 1 puts the right foot in m_Boxs[1] and the right calf
  // in m_Boxs[3].
  for (std::size_t side = 0; side < 2; ++side) {
    m_Boxs[side] = BoxOn(feet[side], 1, "foot box");
    m_Boxs[side + 2] = BoxOn(calves[side], 1, "calf box");
    m_BigLeg_Boxs[side] = BoxOn(thighs[side], 2, "thigh box");
  }
  return true;
}

void CtrlBase::TellFootColliders() const {
  for (const auto& box : m_Boxs) {
    engine::BoxCollider* b = box.Get();
    if (b == nullptr) continue;
    if (auto* foot = b->GetGameObject()->GetComponent<FootCollider>()) foot->SetRole(GetGameObject(), b);
  }
}

void CtrlBase::Start() {
  // Looked up ahead of FindParts, so the cover effect is set even on a hero whose skeleton is
  // incomplete.
  m_CoverEffect = OnChild<Presentation::Cover>(Presentation::EffectChildNames::Cover);
  if (!FindParts()) return;
  TellFootColliders();
  InitClipOverrides();
}

void CtrlBase::InitClipOverrides() {
  dyncmalAnimationClipAssetManager = GetGameObject()->GetComponent<Presentation::DyncmalAnimationClipAssetManager>();
  Presentation::DyncmalAnimationClipAssetManager* clips = dyncmalAnimationClipAssetManager.Get();
  if (clips == nullptr) return;
  using Types = Presentation::DyncmalAnimationClipAssetManager::Types;
  clips->Init(GetGameObject()->GetComponent<engine::Animator>(), Types::Role);
  const MatchHub* hub = MatchHub::Instance();
  const FrameSyncBall* ball = hub != nullptr ? hub->footBall() : nullptr;
  // The ball is read once, at the hero's first frame; if the hub or the ball does not exist by
  // then, this slot gets a null animator.
  clips->Init(ball != nullptr ? ball->GetAnimator() : nullptr, Types::Football);
}

void CtrlBase::FindEffects() {
  using Names = Presentation::EffectChildNames;
  m_CurFireEffect = OnChild<Presentation::FlamethrowerPointy>(Names::Flamethrower);
  m_CurChanQiuEffect = OnChild<Presentation::ChanQiuEffect>(Names::ChanQiu);
  m_CurShootXuLiEffect = OnChild<Presentation::ShootXuLi>(Names::ShootXuLi);
  m_CurShiXueTieWeiEffect = OnChild<Presentation::ShiXueTieWeiEffect>(Names::ShiXueTieWei);
  m_CurJueMingZhuiJiEffect = OnChild<Presentation::JueMingZhuiJiEffect>(Names::JueMingZhuiJi);
  m_CurYingZiQianFengEffect = OnChild<Presentation::YingZiQianFengEffect>(Names::YingZiQianFeng);
  m_CurBaiBuChuanYangEffect = OnChild<Presentation::BaiBuChuanYangEffect>(Names::BaiBuChuanYang);
}

void CtrlBase::FancyFootBall(const std::string& command) {
  if (Presentation::DyncmalAnimationClipAssetManager* clips = dyncmalAnimationClipAssetManager.Get())
    clips->SendCommand(command);
}

// These switches change only the effect's emission. They do nothing while its reference is unset,
// which for the skill effects lasts until FindEffects has run.
void CtrlBase::CoverEffectShow(bool IsEnable) { Switch(m_CoverEffect, IsEnable); }
void CtrlBase::ShiXueEffectShow(bool IsEnable) { Switch(m_CurShiXueTieWeiEffect, IsEnable); }
void CtrlBase::JueMingEffectShow(bool IsEnable) { Switch(m_CurJueMingZhuiJiEffect, IsEnable); }
void CtrlBase::YingZiEffectShow(bool IsEnable) { Switch(m_CurYingZiQianFengEffect, IsEnable); }
void CtrlBase::BaiBuChuanYangShow(bool IsEnable) { Switch(m_CurBaiBuChuanYangEffect, IsEnable); }

void CtrlBase::FixedUpdate() {
  if (m_fsm == nullptr) return;
  const auto result = Corvane::Util::CallMethod("DataManager", "IsReconnection");
  // A failed call, an empty result and a first value that is not a bool all end as null here.
  const bool* reconnecting = result && !result->empty() ? result->front().TryGet<bool>() : nullptr;
  // Without a clear answer the machine is not stepped, just as during a reconnection, and the
  // error is logged again on each physics step until the script gives a bool.
  if (reconnecting == nullptr) {
    spdlog::error("DataManager.IsReconnection did not return a bool");
    return;
  }
  if (!*reconnecting) m_fsm->OnUpdate();
}

void CtrlBase::SetFootParent(bool IsDaiQiu) {
  // Set even without a hub or ball, so the flag tells what was asked for, not whether the ball was
  // really attached.
  bindFootBall = IsDaiQiu;
  const MatchHub* hub = MatchHub::Instance();
  if (FrameSyncBall* ball = hub != nullptr ? hub->footBall() : nullptr)
    ball->SetBallParent(IsDaiQiu, m_BallTarget.Get());
}

void CtrlBase::ShootBall(float f_x, float f_y, float f_z) {
  const MatchHub* hub = MatchHub::Instance();
  FrameSyncBall* ball = hub != nullptr ? hub->footBall() : nullptr;
  // Tested before the voice, so a shot that cannot take place makes no sound.
  if (ball == nullptr || !ball->HasSyncRigidBody()) return;
  ShootBallEffectAndAudio();
  ball->FrameShoot({f_x, f_y, f_z});
}

void CtrlBase::ShootBallEffectAndAudio() const {
  // The first draw leaves about half of the shots silent, the second picks the item. With n = 2,
  // hero 3 plays "NV_YongLi02" and another hero "Nan_YongLi02".
  if (Draw(1, 2) != 1) return;
  const int n = Draw(1, 2);
  PlayAudio((m_SelectRoleId == kFemaleVoiceHero ? "NV_YongLi0" : "Nan_YongLi0") + std::to_string(n));
}

void CtrlBase::SetBodyBoxCollider(bool enable) { Enable(m_Body_Boxs, enable); }
void CtrlBase::SetFootBoxCollider(bool enable) { Enable(m_Boxs, enable); }
void CtrlBase::SetBigLegBoxCollider(bool enable) { Enable(m_BigLeg_Boxs, enable); }

void CtrlBase::ChanQiuEffectStart(int /*roleIndex*/) {
  // The state is read at the moment of the call, so a call that comes after the hero has left
  // ChanQiu starts neither effect nor sound.
  if (m_fsm == nullptr || m_fsm->CurrRoleStateEnum() != RoleState::ChanQiu) return;
  Switch(m_CurChanQiuEffect, true);
  PlayAudio("ChanRenDongZuo");
}

void CtrlBase::BeiFallEffect(int /*roleIndex*/) { PlayAudio("DaoDi0" + std::to_string(Draw(1, 3))); }

CtrlBase* CtrlBase::ColliderCheck(CtrlBase* ctrl) const {
  const RoleColliderRange* range = m_ColliderRange.Get();
  return range != nullptr ? range->GetInColliderRange(ctrl) : nullptr;
}

// Plain pointers in the record's order. A reference that gives no role is passed on as null, so
// callers must check each element.
std::vector<CtrlBase*> CtrlBase::GetColliderRange() const {
  std::vector<CtrlBase*> roles;
  if (const RoleColliderRange* range = m_ColliderRange.Get())
    for (const auto& role : range->m_InRangeRole) roles.push_back(role.Get());
  return roles;
}

// Being a copy, the map keeps its content after ClearColliderList, and changes to it do not reach
// the record.
std::map<int, bool> CtrlBase::GetTackleDic() const {
  const RoleColliderRange* range = m_ColliderRange.Get();
  return range != nullptr ? range->m_TackleCoverDic : std::map<int, bool>{};
}

void CtrlBase::ClearColliderList() {
  if (RoleColliderRange* range = m_ColliderRange.Get()) range->ClearList();
}

// The list is rebuilt from nothing, so a second call adds no duplicates. It holds the boxes found
// under the hero at that moment, which can include leg boxes, so SetBodyBoxCollider can switch
// those as well.
void CtrlBase::GatherBodyBoxesAndDisable() {
  m_Body_Boxs.clear();
  for (engine::BoxCollider* box : GetGameObject()->GetComponentsInChildren<engine::BoxCollider>())
    m_Body_Boxs.emplace_back(box);
  SetBodyBoxCollider(false);
  // Switched off on their own too, since the search above need not have returned every foot and
  // calf box. This works only once FindParts has filled m_Boxs.
  Enable(std::span(m_Boxs), false);
}

void CtrlBase::PlayAudio(const std::string& item) {
  if (Corvane::AudioController* audio = Corvane::AudioController::Instance()) audio->Play(item);
}

// All controllers share one generator, seeded at the first call. lo must not exceed hi, as the
// distribution requires.
int CtrlBase::Draw(int lo, int hi) {
  // Sound variations only: nothing of the match depends on these draws.
  static std::minstd_rand generator{std::random_device{}()};
  return std::uniform_int_distribution<int>(lo, hi)(generator);
}

}  // namespace FrameSync
