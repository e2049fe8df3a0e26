/*
 * Places the camera at an offset from a followed target and adapts that offset, the pitch and the
 * speed to where the ball is. The view setters choose limits, angles and offset, then finish in
 * SetCameraSetting, which moves the camera at once. IsInView runs CheckX first for sideways
 * framing and then handles depth; both only write fields such as CloseUp_Offset and
 * m_ChangeRotation and move nothing themselves. Awake has to run before the rest, as it stores the
 * camera, its starting pose and the first-half offset that later calls restore. A looping tour and
 * the field-of-view and shake effects run on tweens.
 */
#include "presentation/cameras/CameraSmoothFollow.h"

#include <cmath>

#include "framework/util/Util.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PropertyMap.h"
#include "platform/tween/PropertyTween.h"
#include "platform/tween/Shake.h"
#include "presentation/scene/MatchSceneLink.h"

namespace Presentation {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

// Ball distance (world units) over which the framing reaches its goal, and the pitch it tends to.
constexpr float kFramingSpan = 34.0f;
constexpr float kLowestPitch = 28.0f;

// Looked up afresh on each call, and null without an offline link. Callers then keep the limits
// they already have.
const CameraLimitConfig* Config() {
  const MatchSceneLink* offline = MatchSceneLink::Offline();
  return offline ? offline->CameraLimits() : nullptr;
}

// Comes from the battle link, not the offline one Config uses. Without a ball, IsInView and CheckX
// leave the framing untouched.
Transform* Ball() {
  const MatchSceneLink* battle = MatchSceneLink::Battle();
  return battle ? battle->Ball() : nullptr;
}

}  // namespace

// Copies CloseUp_Offset before SetRightView can overwrite it with Target_Offset; the copy is what
// brings the first-half offset back. ReadProperties must therefore have run earlier, or the copy
// holds the old value.
void CameraSmoothFollow::Awake() {
  instance_ = this;
  m_mainCamera = engine::Camera::Main();
  const Transform* camera = CameraTransform();
  OriginalPos = camera->Position();
  OriginalRoa = camera->Rotation();
  m_Camear_Offest = CloseUp_Offset;
  m_OldClampUp = m_ClampUp;
  m_OldClampDown = m_ClampDown;
}

// The tour's completion callback captures this, so its tween must not outlive the component.
void CameraSmoothFollow::OnDestroy() { seq.Kill(false); }

// Falls back to the component's own transform when there is no main camera, so callers use the
// result without a null check.
Transform* CameraSmoothFollow::CameraTransform() const {
  const engine::Camera* camera = m_mainCamera.Get();
  return camera ? camera->GetTransform() : GetTransform();
}

float CameraSmoothFollow::FieldOfViewValue() const {
  const engine::Camera* camera = m_mainCamera.Get();
  return camera ? camera->FieldOfView() : 0.0f;
}

void CameraSmoothFollow::SetFieldOfViewValue(float view) {
  if (engine::Camera* camera = m_mainCamera.Get()) camera->SetFieldOfView(view);
}

// Also refreshes the LimitEnable field from the config; without a config the field keeps its last
// value.
bool CameraSmoothFollow::GetLimitEnable() {
  if (const CameraLimitConfig* config = Config()) LimitEnable = config->CameraLimitEnable;
  return LimitEnable;
}

void CameraSmoothFollow::UseLimits(float minX, float maxX, float minZ, float maxZ) {
  LimitMinX = minX;
  LimitMaxX = maxX;
  LimitMinZ = minZ;
  LimitMaxZ = maxZ;
}

// Sets up one half of the match. The two halves look in opposite directions (yaw 0 or 180), so the
// thresholds change sign: 20 and -5 in the first half, -20 and 5 in the second, matching the
// reversed comparisons in IsInView.
void CameraSmoothFollow::SetRightView(bool secondHalf) {
  const CameraLimitConfig* config = Config();
  if (secondHalf) {
    m_CurHalfTime = 2;
    if (config)
      UseLimits(config->CameraLimitRightSecondHalfMinX, config->CameraLimitRightSecondHalfMAXX,
                config->CameraLimitRightSecondHalfMinZ, config->CameraLimitRightSecondHalfMAXZ);
    m_ClampUp = -20;
    m_ClampDown = 5;
    CloseUp_Offset = Target_Offset;
  } else {
    m_CurHalfTime = 1;
    if (config)
      UseLimits(config->CameraLimitRightMinX, config->CameraLimitRightMaxX, config->CameraLimitRightMinZ,
                config->CameraLimitRightMaxZ);
    m_ClampUp = 20;
    m_ClampDown = -5;
    CloseUp_Offset = m_Camear_Offest;
  }
  isNormalView_ = true;
  m_ChangeRotation = {m_OriginEuler, secondHalf ? 180.0f : 0.0f, CameraTransform()->EulerAngles().z};
  // Taken after CloseUp_Offset is chosen for the half: these are the resting depth and sideways
  // offset to which IsInView and CheckX return.
  m_OriginDistance = CloseUp_Offset.z;
  m_OriginXDistance = CloseUp_Offset.x;
  SetCameraSetting();
}

// Clearing isNormalView_ makes SetCameraSetting use m_NormalCameraView and m_NormalEuler. The
// angles passed in go to m_ChangeRotation and are not what the camera gets there.
void CameraSmoothFollow::SetNormalView(float x, float y, float z) {
  isNormalView_ = false;
  if (const CameraLimitConfig* config = Config())
    UseLimits(config->CameraLimitNormalMinX, config->CameraLimitNormalMaxX, config->CameraLimitNormalMinZ,
              config->CameraLimitNormalMaxZ);
  m_ChangeRotation = {x, y, z};
  myRotation = -90;
  SetCameraSetting();
}

void CameraSmoothFollow::SetCameraParm(float x, float y, float z) {
  isNormalView_ = true;
  if (const CameraLimitConfig* config = Config())
    UseLimits(config->CameraLimitRightSecondHalfMinX, config->CameraLimitRightSecondHalfMAXX,
              config->CameraLimitRightSecondHalfMinZ, config->CameraLimitRightSecondHalfMAXZ);
  std::swap(m_ClampUp, m_ClampDown);
  m_ChangeRotation = {x, y, z};
  myRotation = 0;
  SetCameraSetting();
}

void CameraSmoothFollow::SetHeightAndRotation(float r, Vector3 sunEuler) {
  myRotation = r;
  m_ChangeRotation = sunEuler;
  SetCameraSetting();
}

// Without a target, or while isEnable is off, this returns before changing any field. Otherwise it
// drops ball-dependent framing: Speed returns to 5 and, in the half-time views, the offset to the
// one for the current half.
void CameraSmoothFollow::SetCameraSetting() {
  const Transform* followed = target.Get();
  if (!isEnable || followed == nullptr) return;
  Speed = 5;
  m_Euler = m_OriginEuler;
  if (isNormalView_) {
    CloseUp_Offset = m_CurHalfTime == 1 ? m_Camear_Offest : Target_Offset;
    pos = followed->Position() + CloseUp_Offset;
  } else {
    pos = followed->Position() + m_NormalCameraView;
  }
  // Limits apply to x and z only; height is left alone. With LimitMaxX at 30, a wanted x of 45
  // becomes 30.
  if (GetLimitEnable()) {
    // Raise to the minimum, then lower to the maximum: an inverted rectangle ends on the maximum.
    if (pos.x < LimitMinX) pos.x = LimitMinX;
    if (pos.x >= LimitMaxX) pos.x = LimitMaxX;
    if (pos.z < LimitMinZ) pos.z = LimitMinZ;
    if (pos.z >= LimitMaxZ) pos.z = LimitMaxZ;
  }
  Transform* camera = CameraTransform();
  camera->SetPosition(pos);
  camera->SetEulerAngles(isNormalView_ ? m_ChangeRotation : m_NormalEuler);
  // Measured after limiting, so in the half-time views it is how far the limits pushed the camera:
  // 15 in the example above if only x was cut.
  m_OriginDis = Vector3::Distance(camera->Position(), followed->Position() + CloseUp_Offset);
}

void CameraSmoothFollow::SetCamera() {
  (void)Corvane::Util::CallMethod("PVPRoleManager", "SetCameraTarget");
  // Comes after the script call, so a target assigned during that call is the one framed.
  SetCameraSetting();
}

// Clearing the target also makes later SetCameraSetting calls do nothing until a new one is set.
void CameraSmoothFollow::SetOriginalCamera() {
  target = nullptr;
  Transform* camera = CameraTransform();
  camera->SetPosition(OriginalPos);
  camera->SetRotation(OriginalRoa);
}

// The pitch given here becomes the resting pitch for the ball framing. A view of 0 leaves the
// field of view alone; another value first saves the current one for RecoverCameraAttrs. A second
// call with a view saves the first call's view, not the one before it.
void CameraSmoothFollow::SetLoadCamera(Vector3 position, Vector3 euler, float view) {
  Transform* camera = CameraTransform();
  camera->SetPosition(position);
  camera->SetEulerAngles(euler);
  m_OriginEuler = euler.x;
  if (view != 0.0f) {
    m_CameraView = FieldOfViewValue();
    SetFieldOfViewValue(view);
  }
}

void CameraSmoothFollow::RecoverCameraAttrs() { SetFieldOfViewValue(m_CameraView); }

void CameraSmoothFollow::SetCloseUpCameraOffset(Vector3 /*cuo*/, Vector3 /*to*/) {
  const Transform* followed = target.Get();
  if (followed == nullptr) return;
  const Vector3 at = followed->Position();
  Transform* camera = CameraTransform();
  // The height is absolute, not above the target.
  camera->SetPosition({at.x + CloseUp_Offset.x, CloseUp_Offset.y, at.z + CloseUp_Offset.z});
  camera->LookAt(at + Target_Offset);
}

// The position and flag are stored in either case; the camera jumps only when isMyJinQiu is false.
void CameraSmoothFollow::SetCameraPos(Vector3 position, bool b, bool isMyJinQiu) {
  m_JinQiuPos = position;
  m_JinQiu = b;
  if (!isMyJinQiu) CameraTransform()->SetPosition(position);
}

// Keeps the sign for the team on the left and flips it for the other. With blue on the left,
// leftSide is 2, so 3 stays 3 for team 2 and becomes -3 for team 1. Without a battle link, team 1
// counts as left.
void CameraSmoothFollow::SetOffest(float off, int team) {
  const MatchSceneLink* battle = MatchSceneLink::Battle();
  const int leftSide = battle && battle->LeftGoalIsBlue() ? 2 : 1;
  if (off != 0.0f && team != leftSide) off = -off;
  m_Offest = off;
}

// Each part changes linearly with the distance clampZ and is not capped at kFramingSpan. With a
// resting pitch of 40 and a distance of 17, pitch is 40 - 17 * 12 / 34 = 34; at 34 it reaches 28,
// and beyond that it goes lower.
CameraSmoothFollow::Framing CameraSmoothFollow::GetNum(float offsetZ, float upDownDistance,
                                                       float clampZ) const {
  return {offsetZ - clampZ * std::fabs(offsetZ - upDownDistance) / kFramingSpan,
          m_OriginEuler - clampZ * (m_OriginEuler - kLowestPitch) / kFramingSpan,
          m_DownSpeed - clampZ * (Speed - m_DownSpeed) / kFramingSpan};
}

void CameraSmoothFollow::IsInView() {
  CheckX();
  const Transform* ball = Ball();
  const Transform* followed = target.Get();
  // When CheckX has set IsX it has already chosen depth and pitch, which the code below would
  // overwrite.
  if (IsX || ball == nullptr || followed == nullptr) return;
  const float a = ball->Position().z - followed->Position().z;
  const float d = std::fabs(a);
  std::optional<Framing> framing;
  // Between the two thresholds no framing is chosen. With 20 and -5, a ball 25 ahead in z takes
  // the up distance, one at -10 the down distance, and one at 3 the resting values.
  if (m_CurHalfTime == 1) {
    if (a > static_cast<float>(m_ClampUp)) {
      framing = GetNum(m_Camear_Offest.z, m_ShangBanChangUpDistance, d);
    } else if (a < static_cast<float>(m_ClampDown)) {
      framing = GetNum(m_Camear_Offest.z, m_ShangBanChangDownDistance, d);
      framing->depth += 5;
    }
  } else {
    if (a < static_cast<float>(m_ClampUp)) {
      framing = GetNum(Target_Offset.z, m_XiaBanChangUpDistance, d);
    } else if (a > static_cast<float>(m_ClampDown)) {
      framing = GetNum(Target_Offset.z, m_XiaBanChangDownDistance, d);
      // Behind the ball in the second half the depth grows with the distance.
      framing->depth =
          Target_Offset.z + d * std::fabs(Target_Offset.z - m_XiaBanChangDownDistance) / kFramingSpan - 5;
    }
  }
  if (framing) {
    CloseUp_Offset.z = framing->depth;
    m_Euler = m_ChangeRotation.x = framing->pitch;
    Speed = framing->speed;
  } else {
    CloseUp_Offset.z = m_OriginDistance;
    m_Euler = m_ChangeRotation.x = m_OriginEuler;
    // Speed recovers by a factor per call rather than jumping back. With m_f at 0.1, 4 goes to
    // 4.4, 4.84 and 5.324, then stays.
    if (Speed < 5) Speed *= 1 + m_f;
  }
}

void CameraSmoothFollow::CheckX() {
  const Transform* ball = Ball();
  const Transform* followed = target.Get();
  if (ball == nullptr || followed == nullptr) return;
  const Vector3 b = ball->Position();
  const Vector3 t = followed->Position();
  const float dx = std::fabs(b.x - t.x);
  // Near the target in x, the sideways offset returns to rest and IsX is cleared, which hands
  // depth and pitch back to IsInView.
  if (dx < m_Xnum) {
    IsX = false;
    CloseUp_Offset.x = m_OriginXDistance;
    return;
  }
  const float a = b.z - t.z;
  const float d = std::fabs(a);
  if (m_CurHalfTime == 1 ? a <= 0 : a >= 0) {
    if (d < 8) {
      m_XAdd = m_Xnum + d * 4 / 8;
    } else if (d == 8) {
      m_XAdd = m_XaddMax;
    }
    // As a is ball z minus target z, adding this offset to the target puts the camera at the
    // resting depth from the ball instead of from the target.
    CloseUp_Offset.z = a + m_OriginDistance;
    IsX = true;
    m_Euler = m_ChangeRotation.x = m_OriginEuler - d * (m_OriginEuler - kLowestPitch) / kFramingSpan;
  }
  // Grows from zero so the view doesn't jump at the edge of the band. With m_Xnum 10 and m_XAdd
  // 13, dx 10 gives 0, 15 gives 6.5 and 20 gives the full 13.
  const float g = m_XAdd * (dx - m_Xnum) / m_Xnum;
  // Here kFramingSpan is compared with the ball's world x to pick the direction, so changing it
  // for the framing also moves this dividing line.
  CloseUp_Offset.x = b.x > kFramingSpan ? m_OriginXDistance + g : m_OriginXDistance - g;
}

void CameraSmoothFollow::SetMainCityFieldOfView() { SetFieldOfViewValue(30); }

// Models 1 to 4 pick a preset, so 2 gives 60. Another number reapplies the current value.
void CameraSmoothFollow::SetFieldOfViewModel(int model) {
  constexpr float kPresets[] = {50, 60, 78, 36};
  if (model >= 1 && model <= 4) m_CurFOV = kPresets[model - 1];
  SetFieldOfViewValue(m_CurFOV);
}

// Narrows the view by one degree and then returns, for example 60 to 59 and back. The callback
// reads m_CurFOV when the first tween ends, so a preset chosen meanwhile is where the view
// settles.
void CameraSmoothFollow::SetFieldOfView() {
  engine::Camera* camera = m_mainCamera.Get();
  if (camera == nullptr) return;
  auto get = [camera] { return camera->FieldOfView(); };
  auto set = [camera](float v) { camera->SetFieldOfView(v); };
  tween::Value(get, set, m_CurFOV - 1, m_DurTime, camera).OnComplete([this, get, set, camera] {
    tween::Value(get, set, m_CurFOV, m_DurTime, camera).SetDelay(m_DelayTime);
  });
}

void CameraSmoothFollow::SetCameraShake() {
  Transform* camera = CameraTransform();
  // Shaking the parent, when there is one, leaves the camera's own local position free for other
  // code to set.
  Transform* shaken = camera->Parent() ? camera->Parent() : camera;
  tween::ShakePosition(shaken, {.duration = Dur,
                                .strength = Strength,
                                .vibrato = vibrato,
                                .randomness = ramdomness,
                                .snapping = Snapping,
                                .fadeOut = IsFadeOut});
}

// Turning isEnable off keeps SetCameraSetting from pulling the camera off the tour path.
void CameraSmoothFollow::SetCarmeraMove() {
  isEnable = false;
  TourLeg(0);
}

// Jumps to the leg's start pose, glides to its end, and starts the next leg on completion. After
// the third it begins again, so the tour repeats until the tween is killed or a leg's anchor is
// null.
void CameraSmoothFollow::TourLeg(std::size_t leg) {
  constexpr std::size_t kLegs = 3;
  if (transPos.size() < kLegs || transTargetPos.size() < kLegs) return;
  const Transform* from = transPos[leg].Get();
  const Transform* to = transTargetPos[leg].Get();
  if (from == nullptr || to == nullptr) return;
  Transform* camera = CameraTransform();
  camera->SetPosition(from->Position());
  camera->SetRotation(from->Rotation());
  // The time is split by the number of start points, not by kLegs: a tweenTimer of 12 gives 4 per
  // leg with three points, but 2 with six.
  seq = tween::Move(camera, to->Position(), tweenTimer / static_cast<float>(transPos.size()));
  seq.SetEase(tween::Ease::Linear).OnComplete([this, leg] {
    if (leg + 1 < kLegs) {
      TourLeg(leg + 1);
    } else {
      SetCarmeraMove();
    }
  });
}

// Tests only the object's position, with the edges of the view excluded. A large object whose
// position lies just outside counts as not in view, and one hidden behind something still counts
// as in view.
bool CameraSmoothFollow::IsGameObjectInCameraView(const engine::GameObject* targetObj,
                                                  const engine::Camera* camera) {
  if (camera == nullptr) camera = engine::Camera::Main();
  if (camera == nullptr || targetObj == nullptr) return false;
  const Vector3 v = camera->WorldToViewportPoint(targetObj->GetTransform()->Position());
  return v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1 && v.z > camera->NearClipPlane() &&
         v.z < camera->FarClipPlane();
}

// Each current value is passed as the default, so a key absent from the map leaves its field
// unchanged.
void CameraSmoothFollow::ReadProperties(const engine::PropertyMap& p) {
  CloseUp_Offset = p.GetVector3("CloseUp_Offset", CloseUp_Offset);
  Target_Offset = p.GetVector3("Target_Offset", Target_Offset);
  m_NormalCameraView = p.GetVector3("m_NormalCameraView", m_NormalCameraView);
  m_NormalEuler = p.GetVector3("m_NormalEuler", m_NormalEuler);
  m_OriginEuler = p.GetFloat("m_OriginEuler", m_OriginEuler);
  m_ShangBanChangUpDistance = p.GetFloat("m_ShangBanChangUpDistance", m_ShangBanChangUpDistance);
  m_ShangBanChangDownDistance = p.GetFloat("m_ShangBanChangDownDistance", m_ShangBanChangDownDistance);
  m_XiaBanChangUpDistance = p.GetFloat("m_XiaBanChangUpDistance", m_XiaBanChangUpDistance);
  m_XiaBanChangDownDistance = p.GetFloat("m_XiaBanChangDownDistance", m_XiaBanChangDownDistance);
  m_ClampUp = p.GetInt("m_ClampUp", m_ClampUp);
  m_ClampDown = p.GetInt("m_ClampDown", m_ClampDown);
  m_Xnum = p.GetFloat("m_Xnum", m_Xnum);
  tweenTimer = p.GetFloat("tweenTimer", tweenTimer);
}

}  // namespace Presentation
