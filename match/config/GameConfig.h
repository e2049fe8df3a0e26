#pragma once
// GameConfig: the data asset of placements (roles and ball in the match, the main city and the UI),
// follow-camera distances and limits, ball pick-up distance, the global gravity and the tuning of the
// three own and three opposing role slots. The asset kind "gameconfig"; its file is JSON with one
// member per field under the field's script name; a field the file leaves out keeps its default.
// Every field is read and written by the scripts. Vectors are (x, y, z), angles in degrees.
// Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Asset.h"
#include "platform/engine/Vector3.h"

namespace Match {

enum class RoleyType : std::int32_t { mainRole = 0, NPC = 1, NPCKeeper = 2 };

class GameConfig final : public engine::Asset {
 public:
  static constexpr std::string_view kBundleType = "gameconfig";
  static constexpr std::string_view kResourceName = "GameConfig";

  // What the own and the opposing slots share; script names are the prefix ("Role_" or "NPC_") +
  // field + the slot suffix ("_One", ...).
  struct SlotTuning {
    float RotateSpeed_HasBall = 10;
    float RotateSpeed_NotHasBall = 10;
    float MoveSpeed_HasBall = 8;
    float MoveSpeed_NotHasBall = 7;
    float ShootingPower = 1500;
    float ShootingPower_Radiu = 10;
    float ShootintPower_Precision = 50;
    RoleyType Type = RoleyType::mainRole;
    std::int32_t Id = 0;
    float StartRun_A_Speed = 1;
    float StopRun_A_Speed = 1;
    float Shoot_Hight = 10;
    float PassBall_Hight = 5;
    float PassBall_Strength = 50;
    float Check_TackBall = 3;
    float Shoot_Error = 1;
  };
  struct RoleSlot : SlotTuning {
    float DelateTime_AI = 1.5f;
    float NearlyDistance_AI = 2;
    float Rotete_StiffnessFactor_AI = 0.15f;
  };
  struct NpcSlot : SlotTuning {
    NpcSlot() noexcept { Type = RoleyType::NPC; }
    float WalkSpeed_AI = 2;
    float CirTime_Walk_AI = 1.5f;
    float CirTime_RunZ_AI = 0.75f;
    float CirTime_FollowTarget_AI = 2;
    float Distance_Walk_AI = 2;
    float Distance_Run_AI = 3;
    float Rotete_StiffnessFactor_AI = 0.15f;
  };
  static constexpr std::array<std::string_view, 3> kSlotSuffixes{"_One", "_Two", "_Three"};

  explicit GameConfig(std::string name = std::string(kResourceName));

  engine::Vector3 FriendlyPostion1{2, 3.89f, -2.34f}, FriendlyEulerAngle1{0, 0, 0};
  engine::Vector3 FriendlyPostion2{-2.74f, 3.89f, -3.35f}, FriendlyEulerAngle2{0, 39.8f, 0};
  engine::Vector3 FriendlyPostion3{6.95f, 3.89f, -3.24f}, FriendlyEulerAngle3{0, -43.77f, 0};
  engine::Vector3 NPCPostion1{2.21f, 3.89f, 4.86f}, NPCEulerAngle1{0, 0, 0};
  engine::Vector3 NPCPostion2{-3.28f, 3.89f, 7.04f}, NPCEulerAngle2{0, -158.305f, 0};
  engine::Vector3 NPCPostion3{7.46f, 3.89f, 6.9f}, NPCEulerAngle3{0, -150.634f, 0};
  engine::Vector3 FootBallPosInGame{30.25f, -1.45f, -0.12f}, FootBallAngleInGame{0, 90, 0};
  engine::Vector3 FootBallPosInMainCity{35, -1.45f, -0.12f}, FootBallAngleInMainCity{0, 90, 0};
  engine::Vector3 FootBallRoleAngleInMainCity{0, 90, 0}, FootBallRoleScaleInMainCity{0, 90, 0};
  engine::Vector3 FootBallRolePosInMainCity{0, 90, 0}, FootBallRoleAngleInUI{0, 90, 0};
  engine::Vector3 FootBallRoleScaleInUI{0, 90, 0}, FootBallRolePosInUI{0, 90, 0};
  engine::Vector3 FootBallDaiQiuPosInGame{30.25f, -1.45f, -0.12f}, FootBallDaiQiuAngleInGame{0, 90, 0};
  engine::Vector3 RolePos{0, 90, 0}, RoleEuler{0, 90, 0};
  float CameraDistance = 45, CameraHeight = 15, CameraHeightDamping = 50;
  bool CameraLimitEnable = true;
  float CameraLimitNormalMinX = 70, CameraLimitNormalMaxX = 83, CameraLimitNormalMinZ = -35, CameraLimitNormalMaxZ = -7;
  float CameraLimitRightMinX = 14, CameraLimitRightMaxX = 34, CameraLimitRightMinZ = -81, CameraLimitRightMaxZ = -142;
  float CameraLimitRightSecondHalfMinX = 10, CameraLimitRightSecondHalfMAXX = 10;
  float CameraLimitRightSecondHalfMinZ = 10, CameraLimitRightSecondHalfMAXZ = 10;
  float CanPassBallAngle = 90;
  float m_PickUpBallDis = 1.5f;
  float m_GlobalMass = 30;  // the global gravity is (0, -m_GlobalMass, 0)
  std::array<RoleSlot, 3> roles{};
  std::array<NpcSlot, 3> npcs{};

  // Calls visit(scriptName, access) for every field in the asset's order, access being a callable
  // that gives the field of a config as a reference (float, int32, bool, Vector3 or RoleyType).
  template <class Visit>
  static void VisitFields(Visit&& visit);

  // JSON, every field in order. Decode throws std::exception on malformed data (a member of the
  // wrong type included); unknown members are ignored.
  [[nodiscard]] std::string Encode() const;
  [[nodiscard]] static std::shared_ptr<GameConfig> Decode(std::string name, std::string_view data);
};

template <class Visit>
void GameConfig::VisitFields(Visit&& visit) {
  const auto field = [&](std::string_view name, auto member) {
    visit(name, [member](GameConfig& c) -> auto& { return c.*member; });
  };
  field("FriendlyPostion1", &GameConfig::FriendlyPostion1);
  field("FriendlyEulerAngle1", &GameConfig::FriendlyEulerAngle1);
  field("FriendlyPostion2", &GameConfig::FriendlyPostion2);
  field("FriendlyEulerAngle2", &GameConfig::FriendlyEulerAngle2);
  field("FriendlyPostion3", &GameConfig::FriendlyPostion3);
  field("FriendlyEulerAngle3", &GameConfig::FriendlyEulerAngle3);
  field("NPCPostion1", &GameConfig::NPCPostion1);
  field("NPCEulerAngle1", &GameConfig::NPCEulerAngle1);
  field("NPCPostion2", &GameConfig::NPCPostion2);
  field("NPCEulerAngle2", &GameConfig::NPCEulerAngle2);
  field("NPCPostion3", &GameConfig::NPCPostion3);
  field("NPCEulerAngle3", &GameConfig::NPCEulerAngle3);
  field("FootBallPosInGame", &GameConfig::FootBallPosInGame);
  field("FootBallAngleInGame", &GameConfig::FootBallAngleInGame);
  field("FootBallPosInMainCity", &GameConfig::FootBallPosInMainCity);
  field("FootBallAngleInMainCity", &GameConfig::FootBallAngleInMainCity);
  field("FootBallRoleAngleInMainCity", &GameConfig::FootBallRoleAngleInMainCity);
  field("FootBallRoleScaleInMainCity", &GameConfig::FootBallRoleScaleInMainCity);
  field("FootBallRolePosInMainCity", &GameConfig::FootBallRolePosInMainCity);
  field("FootBallRoleAngleInUI", &GameConfig::FootBallRoleAngleInUI);
  field("FootBallRoleScaleInUI", &GameConfig::FootBallRoleScaleInUI);
  field("FootBallRolePosInUI", &GameConfig::FootBallRolePosInUI);
  field("FootBallDaiQiuPosInGame", &GameConfig::FootBallDaiQiuPosInGame);
  field("FootBallDaiQiuAngleInGame", &GameConfig::FootBallDaiQiuAngleInGame);
  field("RolePos", &GameConfig::RolePos);
  field("RoleEuler", &GameConfig::RoleEuler);
  field("CameraDistance", &GameConfig::CameraDistance);
  field("CameraHeight", &GameConfig::CameraHeight);
  field("CameraHeightDamping", &GameConfig::CameraHeightDamping);
  field("CameraLimitEnable", &GameConfig::CameraLimitEnable);
  field("CameraLimitNormalMinX", &GameConfig::CameraLimitNormalMinX);
  field("CameraLimitNormalMaxX", &GameConfig::CameraLimitNormalMaxX);
  field("CameraLimitNormalMinZ", &GameConfig::CameraLimitNormalMinZ);
  field("CameraLimitNormalMaxZ", &GameConfig::CameraLimitNormalMaxZ);
  field("CameraLimitRightMinX", &GameConfig::CameraLimitRightMinX);
  field("CameraLimitRightMaxX", &GameConfig::CameraLimitRightMaxX);
  field("CameraLimitRightMinZ", &GameConfig::CameraLimitRightMinZ);
  field("CameraLimitRightMaxZ", &GameConfig::CameraLimitRightMaxZ);
  field("CameraLimitRightSecondHalfMinX", &GameConfig::CameraLimitRightSecondHalfMinX);
  field("CameraLimitRightSecondHalfMAXX", &GameConfig::CameraLimitRightSecondHalfMAXX);
  field("CameraLimitRightSecondHalfMinZ", &GameConfig::CameraLimitRightSecondHalfMinZ);
  field("CameraLimitRightSecondHalfMAXZ", &GameConfig::CameraLimitRightSecondHalfMAXZ);
  field("CanPassBallAngle", &GameConfig::CanPassBallAngle);
  field("m_PickUpBallDis", &GameConfig::m_PickUpBallDis);
  field("m_GlobalMass", &GameConfig::m_GlobalMass);
  // Each slot of a block: the shared fields, then the block's own.
  const auto slots = [&](std::string_view prefix, auto block, auto&& own) {
    for (std::size_t i = 0; i < kSlotSuffixes.size(); ++i) {
      const auto slot = [&](std::string_view stem, auto member) {
        visit(std::string(prefix).append(stem).append(kSlotSuffixes[i]),
              [i, block, member](GameConfig& c) -> auto& { return (c.*block)[i].*member; });
      };
      slot("RotateSpeed_HasBall", &SlotTuning::RotateSpeed_HasBall);
      slot("RotateSpeed_NotHasBall", &SlotTuning::RotateSpeed_NotHasBall);
      slot("MoveSpeed_HasBall", &SlotTuning::MoveSpeed_HasBall);
      slot("MoveSpeed_NotHasBall", &SlotTuning::MoveSpeed_NotHasBall);
      slot("ShootingPower", &SlotTuning::ShootingPower);
      slot("ShootingPower_Radiu", &SlotTuning::ShootingPower_Radiu);
      slot("ShootintPower_Precision", &SlotTuning::ShootintPower_Precision);
      slot("Type", &SlotTuning::Type);
      slot("Id", &SlotTuning::Id);
      slot("StartRun_A_Speed", &SlotTuning::StartRun_A_Speed);
      slot("StopRun_A_Speed", &SlotTuning::StopRun_A_Speed);
      slot("Shoot_Hight", &SlotTuning::Shoot_Hight);
      slot("PassBall_Hight", &SlotTuning::PassBall_Hight);
      slot("PassBall_Strength", &SlotTuning::PassBall_Strength);
      slot("Check_TackBall", &SlotTuning::Check_TackBall);
      slot("Shoot_Error", &SlotTuning::Shoot_Error);
      own(slot);
    }
  };
  slots("Role_", &GameConfig::roles, [](auto&& slot) {
    slot("DelateTime_AI", &RoleSlot::DelateTime_AI);
    slot("NearlyDistance_AI", &RoleSlot::NearlyDistance_AI);
    slot("Rotete_StiffnessFactor_AI", &RoleSlot::Rotete_StiffnessFactor_AI);
  });
  slots("NPC_", &GameConfig::npcs, [](auto&& slot) {
    slot("WalkSpeed_AI", &NpcSlot::WalkSpeed_AI);
    slot("CirTime_Walk_AI", &NpcSlot::CirTime_Walk_AI);
    slot("CirTime_RunZ_AI", &NpcSlot::CirTime_RunZ_AI);
    slot("CirTime_FollowTarget_AI", &NpcSlot::CirTime_FollowTarget_AI);
    slot("Distance_Walk_AI", &NpcSlot::Distance_Walk_AI);
    slot("Distance_Run_AI", &NpcSlot::Distance_Run_AI);
    slot("Rotete_StiffnessFactor_AI", &NpcSlot::Rotete_StiffnessFactor_AI);
  });
}

}  // namespace Match
