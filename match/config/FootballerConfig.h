#pragma once
// FootballerConfig: the data asset of the heroes' attribute rows (rebuilt from the scripts by
// UpdateInfo), the shot bands and limits, the frame-sync ball's rigid body and the shot-force
// factors, and the two lookups through which the frame-sync roles ask the scripts for a hero's
// attributes. The asset kind "footballerconfig" (JSON: one member per field; rows as arrays); the
// battle scene loads it from the resource "FootballerConfig". Every field but roleNum is read and
// written by the scripts. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Asset.h"

namespace Match {

class FootballerConfig final : public engine::Asset {
 public:
  static constexpr std::string_view kBundleType = "footballerconfig";
  static constexpr std::string_view kResourceName = "FootballerConfig";

  struct ClampDis {
    float Normal = 0;
    float BaiBuChuanYang = 0;
  };
  struct SiteScope {
    float FullInGoal = 0;
    float HalfGround = 0;
    float FullGround = 0;
  };
  struct SiteScopeTurnAngleDebuffer {
    float maxTurnAngle = 0;
    float maxPrecisionDebuffer = 0;
  };
  struct FootBallRigBodyAttr {
    float mass = 0;
    float drag = 0;
    float angularDrag = 0;
    float maxAngularVelocity = 0;
  };
  struct ShootBallForceVateFormPower {
    float f1 = 0;
    float f2 = 0;
    float f3 = 0;
    float f4 = 0;
  };
  // The names of a hero's attributes, as the scripts lay them out; no field holds one.
  struct RoleAttr {
    struct ShootHightPower {
      float FullInGoalMin = 0, FullInGoalMax = 0, HalfGroundMin = 0, HalfGroundMax = 0, FullGroundMin = 0,
            FullGroundMax = 0;
    };
    struct ShootComeInRate {
      float ComeInFullInGoalMin = 0, ComeInFullInGoalMax = 0, ComeInHalfGroundMin = 0, ComeInHalfGroundMax = 0,
            ComeInFullGroundMin = 0, ComeInFullGroundMax = 0;
    };
    std::int32_t id = 0;
    std::string name;
    float DaiQiuSpeed = 0, DaiQiuRotate = 0, FastDaiQiuSpeed = 0, FastDaiQiuRotate = 0, RunSpeed = 0, RunRotate = 0,
          FastRunSpeed = 0, FastRunRotate = 0, ChanQiuSpeed = 0, ChanQiuRadius = 0, ChanQiuStrength = 0, ShootPower = 0,
          GrabFootballDis = 0, GrabFootballAngle = 0, GrabFootballRunSpeed = 0, GrabFootballWalkSpeed = 0;
    ShootHightPower shootHightPower;
    ShootComeInRate shootComeInRate;
  };

  explicit FootballerConfig(std::string name = std::string(kResourceName)) : Asset(std::move(name)) {}

  std::vector<std::int32_t> roleIdList;
  std::vector<std::string> roleNameList;
  std::vector<std::vector<float>> roleAttrList;  // per hero: its talent values, then two zeros
  // The records are shared, so what the scripts hold of one stays the config's record.
  std::shared_ptr<ClampDis> clampDis = std::make_shared<ClampDis>();
  std::shared_ptr<SiteScope> siteScope = std::make_shared<SiteScope>();
  std::shared_ptr<SiteScopeTurnAngleDebuffer> siteScopeTurnAngleDebuffer = std::make_shared<SiteScopeTurnAngleDebuffer>();
  std::shared_ptr<FootBallRigBodyAttr> footBallRigBodyAttr = std::make_shared<FootBallRigBodyAttr>();
  std::shared_ptr<ShootBallForceVateFormPower> shootBallForceVateFormPower = std::make_shared<ShootBallForceVateFormPower>();
  float K = 0;
  std::int32_t roleNum = 17;  // hero ids 1..roleNum are asked of the scripts

  // Rebuilds the three lists from the scripts (RoomMessageMgr.GetRoleAttrList, then
  // DataManager.GetRoleInfo and DataManager.GetRoleTalents for ids 1..roleNum): one entry per id the
  // scripts know, in id order, each row as long as that hero's own talents + 2. Keeps the lists when
  // GetRoleAttrList gives nothing. Script errors are logged by the script layer and read as nothing.
  void UpdateInfo();
  // The row of the first entry with that id; null when none.
  [[nodiscard]] const std::vector<float>* GetRoleAttr(std::int32_t id) const;
  // The name of the first entry with that id; the last name when no id matches; none when the list
  // is empty.
  [[nodiscard]] std::optional<std::string> GetRoleName(std::int32_t id) const;

  // DataManager.GetRoleAttr(id, attrName), its first result's text parsed as a decimal number. A
  // missing function, a script error or a text that is no number is logged and reads as 0.
  [[nodiscard]] static float GetRoleAttrFormLuaLayout(std::int32_t id, std::string_view attrName);
  // The text of DataManager.GetRoleName(id)'s first result ("" when there is none); attrName is not used.
  [[nodiscard]] static std::string GetRoleNameFormLuaLayout(std::int32_t id, std::string_view attrName);

  // JSON, one member per field. Decode throws std::exception on malformed data; members left out
  // keep their defaults.
  [[nodiscard]] std::string Encode() const;
  [[nodiscard]] static std::shared_ptr<FootballerConfig> Decode(std::string name, std::string_view data);
};

}  // namespace Match
