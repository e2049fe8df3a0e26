#pragma once
// The main camera's controller in the frame-sync and offline matches. It moves the camera only when
// one of its operations is called (its late frame update is empty): placement behind the target by
// view mode and half, clamped to the configuration's rectangles, framing that adapts pitch, depth
// and side offset to the ball, field-of-view presets and a pulse, a shake of the camera's parent, a
// close-up and goal placement, and an endless three-leg camera tour. One instance, `Instance()`.
// Fields keep their script names; angles are degrees, distances world units, times seconds.
// Main thread only.
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/Tween.h"

namespace postfx {
class PostProcessingBehaviour;
}

namespace Presentation {

class CameraSmoothFollow : public engine::Behaviour {
 public:
  using Vector3 = engine::Vector3;

  [[nodiscard]] static CameraSmoothFollow* Instance() noexcept { return instance_.Get(); }

  engine::Ref<postfx::PostProcessingBehaviour> m_PostProcessing;
  float Speed = 5;
  float m_DownSpeed = 1;
  bool IsCloseUp = false;
  Vector3 CloseUp_Offset{8, 2, 0};
  Vector3 Target_Offset{0, 1, 0};
  Vector3 m_Camear_Offest;
  int m_CurHalfTime = 0;
  Vector3 m_NormalCameraView;
  Vector3 m_NormalEuler;
  float m_Euler = 0;
  float m_OriginEuler = 0;
  float m_InitPortraitScreenX = 0, m_CurPortraitScreenX = 0, m_InitUpPortraitScreenX = 0;
  engine::Ref<engine::Transform> target;
  float m_OriginDistance = 0;
  float m_OriginXDistance = 0;
  float m_ShangBanChangUpDistance = 0, m_ShangBanChangDownDistance = 0;
  float m_XiaBanChangUpDistance = 0, m_XiaBanChangDownDistance = 0;
  int m_ClampUp = 20, m_ClampDown = -5;
  int m_OldClampUp = 0, m_OldClampDown = 0;
  float myRotation = 0;
  Vector3 m_ChangeRotation;
  float m_OriginDis = 0;
  float m_f = 0.1f;
  bool IsX = false;
  Vector3 m_JinQiuPos;
  bool m_JinQiu = false;
  float m_JinQiuSpeed = 0, m_ZAdd = 0;
  bool isEnable = true;
  bool LimitEnable = true;
  float LimitMinX = 0, LimitMaxX = 0, LimitMaxZ = 0, LimitMinZ = 0;
  engine::Ref<engine::Camera> m_mainCamera;
  float m_CameraView = 0;
  float m_MinX = 0, m_MAXX = 0, m_MinZ = 0, m_MAXZ = 0;
  Vector3 OriginalPos;
  engine::Quaternion OriginalRoa;
  float m_Offest = 0;
  float DefaultFOV = 35;
  float m_CurFOV = 35;
  float m_DurTime = 0.2f;
  float m_DelayTime = 0.5f;
  float m_Xnum = 1;
  float m_XAdd = 15;
  float m_XaddMax = 15;
  Vector3 pos;
  float Dur = 0.5f, Strength = 0.2f;
  int vibrato = 20;
  float ramdomness = 90;
  bool Snapping = false, IsFadeOut = true;
  float tweenTimer = 0;
  std::vector<engine::Ref<engine::Transform>> transPos, transTargetPos;
  tween::Tween seq;

  // Reading copies the configuration's CameraLimitEnable into LimitEnable first (when there is a
  // configuration).
  [[nodiscard]] bool GetLimitEnable();
  void SetLimitEnable(bool enable) noexcept { LimitEnable = enable; }
  [[nodiscard]] bool IsNormalView() const noexcept { return isNormalView_; }
  void SetIsNormalView(bool value) noexcept { isNormalView_ = value; }

  // View modes; each ends with a placement.
  void SetRightView(bool secondHalf);
  void SetNormalView(float changeRoation_x, float changeRoation_y, float changeRoation_z);
  void SetCameraParm(float changeRoation_x, float changeRoation_y, float changeRoation_z);
  void SetHeightAndRotation(float r, Vector3 sunEuler);
  void SetOriginalView() { SetCameraSetting(); }

  // Placement: nothing without a target or while isEnable is false.
  void SetCameraSetting();
  // Asks the scripts for the target (PVPRoleManager.SetCameraTarget), then places.
  void SetCamera();
  void SetCameraTarget(engine::Transform* t) { target = t; }
  void SetTargetAndSpeed(engine::Transform* t, float /*sp2*/) { target = t; }
  void SetSpeed(float sp2) noexcept { Speed = sp2; }
  void SetOriginalCamera();
  void SetLoadCamera(Vector3 position, Vector3 euler, float view);
  void RecoverCameraAttrs();
  void SetCloseUpCameraOffset(Vector3 cuo, Vector3 to);
  void SetCameraPos(Vector3 position, bool b, bool isMyJinQiu);
  void SetOffest(float off, int team);

  // Adaptive framing from the ball's place; they update fields, the next placement moves.
  void IsInView();
  void CheckX();

  void SetMainCityFieldOfView();
  void SetFieldOfViewModel(int model);
  void SetFieldOfView();
  void SetFieldOfViewIn() {}
  void SetFieldOfViewOut() {}
  void SetPostActive(bool /*state*/) {}

  void SetCameraShake();
  void SetCarmeraMove();
  void KillSequence() { seq.Kill(false); }

  // Strictly inside the view of `camera` (the main camera when null); false without any camera.
  [[nodiscard]] static bool IsGameObjectInCameraView(const engine::GameObject* targetObj,
                                                     const engine::Camera* camera);

  // "CloseUp_Offset", "Target_Offset", "m_NormalCameraView", "m_NormalEuler" (x,y,z), "m_OriginEuler",
  // "m_ShangBanChangUpDistance", "m_ShangBanChangDownDistance", "m_XiaBanChangUpDistance",
  // "m_XiaBanChangDownDistance", "m_ClampUp", "m_ClampDown", "m_Xnum", "tweenTimer".
  void ReadProperties(const engine::PropertyMap& properties) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // The transform the placements move: the main camera's, else this object's.
  [[nodiscard]] engine::Transform* CameraTransform() const;
  void SetFieldOfViewValue(float view);
  [[nodiscard]] float FieldOfViewValue() const;
  // Applies the rectangle of the configuration (nothing without one).
  void UseLimits(float minX, float maxX, float minZ, float maxZ);
  // The depth-framing values of step 4 for a base depth, a goal depth and a ball distance.
  struct Framing {
    float depth, pitch, speed;
  };
  [[nodiscard]] Framing GetNum(float offsetZ, float upDownDistance, float clampZ) const;
  void TourLeg(std::size_t leg);

  bool isNormalView_ = true;
  static inline engine::Ref<CameraSmoothFollow> instance_;
};

}  // namespace Presentation
