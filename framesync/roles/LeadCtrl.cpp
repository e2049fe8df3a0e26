/*
 * Prepares the local player's hero on top of the base set-up and works out shot force and the pose
 * record to send. Awake fetches the ball target, and Start runs the base search before using its
 * results and collects the boxes last. Force values are asked of the hub and the scripts on each
 * call instead of being kept, and they are zero without a hub.
 */
#include "framesync/roles/LeadCtrl.h"

#include <spdlog/spdlog.h>

#include "framesync/FrameSyncBall.h"
#include "framesync/ScriptNumber.h"
#include "framework/config/AppConst.h"

namespace FrameSync {
namespace {

// Shifting an unsigned copy gives the same bytes on any host and for negative values: 258 becomes
// 2, 1 and six zeros, and -1 becomes eight bytes of 255.
void PutLittleEndian(std::uint8_t* out, std::int64_t raw) noexcept {
  auto bits = static_cast<std::uint64_t>(raw);
  for (int i = 0; i < 8; ++i, bits >>= 8) out[i] = static_cast<std::uint8_t>(bits & 0xFFu);
}

}  // namespace

void LeadCtrl::Awake() {
  // The field is static, so this sets the interval for the whole class, not for one hero.
  syncInterval = Corvane::AppConst::SyncInterval;
  m_BallTarget = GetGameObject()->GetTransform()->Find("BallTarget");
  hitWall = false;
}

void LeadCtrl::FindHud() {
  m_ArrowFill = OnChild<AimArrow>("UICanvas_Arrows_Role");
  m_PassLine = OnChild<AimLine>("UICanvas_Pass_Role");
  m_GiveMeFootBallLine.clear();
  if (engine::Transform* lines = GetGameObject()->GetTransform()->Find("GiveMeFootBallLine"))
    for (AimLine* line : lines->GetGameObject()->GetComponentsInChildren<AimLine>(true))
      m_GiveMeFootBallLine.emplace_back(line);
  m_RoleToFootBallLine = OnChild<AimLine>("UICanvas_RoleToFootBall_Line");
  m_TackleArrow = OnChild<AimArrow>("UICanvas_Tackle_Role");
  if (AimLine* line = m_RoleToFootBallLine.Get()) line->ChangeState(false, nullptr);
}

void LeadCtrl::Start() {
  // Has to come first: it fills m_CurCircle, and without that the ring would not be hidden below.
  CtrlBase::Start();
  m_anim = GetGameObject()->GetComponent<engine::Animator>();
  m_char = GetGameObject()->GetComponent<engine::CharacterController>();
  FindHud();
  FindEffects();
  if (engine::GameObject* ring = m_CurCircle.Get()) ring->SetActive(false);
  if (engine::Transform* area = GetGameObject()->GetTransform()->Find("CheckAreaParent")) {
    if (auto* box = area->GetGameObject()->GetComponentInChildren<engine::BoxCollider>(true)) {
      const engine::Vector3 size = box->GetSize();
      // The old width and depth are dropped: with checkArea 2, a box of (1, 3, 5) becomes (2, 3,
      // 3).
      box->SetSize({checkArea, size.y, size.y});
      m_shootBallCheckAreaBoxCollider = box;
      m_ShootBallCheckAreaCollider = box->GetGameObject()->GetComponent<ShotCheckArea>();
    }
  }
  // An active check area box below the hero is collected here as well, so it starts disabled until
  // SetCheckRoleEnable or SetBodyBoxCollider turns it on.
  GatherBodyBoxesAndDisable();
}

void LeadCtrl::SetCheckRoleEnable(bool enable) {
  if (engine::BoxCollider* box = m_shootBallCheckAreaBoxCollider.Get()) box->SetEnabled(enable);
}

void LeadCtrl::ResertShootPassTackleArrow() {
  for (const engine::Ref<AimArrow>& arrow : {m_ArrowFill, m_TackleArrow})
    if (AimArrow* a = arrow.Get()) a->SetUIShow(false);
}

void LeadCtrl::SetFootParentNoIdentity(bool IsDaiQiu) {
  const MatchHub* hub = MatchHub::Instance();
  if (FrameSyncBall* ball = hub != nullptr ? hub->footBall() : nullptr)
    ball->SetBallParentNoIdentity(IsDaiQiu, m_BallTarget.Get());
}

ShootBallForce LeadCtrl::passBallForce() const {
  const MatchHub* hub = MatchHub::Instance();
  return hub != nullptr ? hub->PassBallForce() : ShootBallForce{};
}

float LeadCtrl::shootPower() const {
  const MatchHub* hub = MatchHub::Instance();
  return hub != nullptr ? hub->HeroAttribute(m_SelectRoleId, "ShootPower") : 0.0f;
}

float LeadCtrl::GetForwardForceFromDis() const {
  const auto level = CallForNumber("PVPRoleManager", "GetShootBallPower");
  if (!level) {
    spdlog::error("{}", level.Error());
    return 0.0f;
  }
  // A factor of 3 for the level and a shootPower of 1.5 give 4.5. A missing hub makes the product
  // 0 without a log entry.
  return passBallForce().ForLevel(level.Value()) * shootPower();
}

LeadCtrl::PoseRecord LeadCtrl::PosAndEulerToBytes(const Fixed3& pos, const Fixed3& rot) noexcept {
  PoseRecord record{};
  const std::array values{pos.x, pos.y, pos.z, rot.x, rot.y, rot.z};
  // Value i starts at byte i * 8, so rot.y, value 4, fills bytes 32 to 39. The order of the array
  // above is therefore the record's layout.
  for (std::size_t i = 0; i < values.size(); ++i)
    PutLittleEndian(record.data() + i * 8, values[i].GetValue());
  return record;
}

void LeadCtrl::CreateFootAndEffect(int /*RoleId*/) { PlayAudio(); }

// This overload hides the base's PlayAudio inside the class, so calls that name an item must be
// qualified with CtrlBase.
void LeadCtrl::PlayAudio() { CtrlBase::PlayAudio("JiaoBu0" + std::to_string(Draw(1, 8))); }

void LeadCtrl::ChanQiuTeXiao(int /*roleIndex*/) {
  if (m_SelectRoleId == kFemaleVoiceHero) {
    CtrlBase::PlayAudio("Nv_BeiChan0" + std::to_string(Draw(1, 2)));
  } else {
    CtrlBase::PlayAudio("Nan_BeiChan0" + std::to_string(Draw(1, 3)));
  }
}

}  // namespace FrameSync
