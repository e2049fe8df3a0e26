#pragma once
// Clip data assets: how long a hero's (or the ball's) clip for a state runs, when its events fire
// and how its root motion steps. Nothing is animated here; the states ask the clip clock
// (QFSMAnimatorState) about these numbers. Times are seconds at the clip's own clock (no speed
// scaling), positions world units in the entity's frame at the state's entry.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/simfw/assets/SimAsset.h"
#include "sim/data/QAnimationClipManager.h"
#include "sim/record/Enums.h"
#include "sim/record/QFSMAnimatorEnum.h"
#include "sim/record/Record.h"

namespace simfw {
class AssetTypes;
class Frame;
}  // namespace simfw

namespace Sim {

struct AnimationEventData {
  SimFixed TriggerTime;
  SimFixed StartTime;  // window start, included
  SimFixed EndTime;    // window end, included
};

// One root-motion key. Only Position (the step of this key) is used; Time and Rotation are carried.
struct AnimationTransformData {
  SimFixed Time;
  SimVector3 Position;
  SimQuaternion Rotation;
};

class ClipData final : public simfw::SimAsset {
 public:
  static constexpr std::string_view kTypeName = "ClipData";
  [[nodiscard]] std::string_view TypeName() const override { return kTypeName; }
  // A zero Speed read from a file is logged and replaced by 1 (it divides the clip length).
  void Serialize(simfw::SimBitStream& stream, const simfw::AssetTypes& types) override;

  std::string ClipName;  // the QFSMAnimatorEnum member this clip times (exact, case-sensitive)
  std::vector<AnimationEventData> AnimationEventDataList;
  std::vector<AnimationTransformData> AnimationTransformDataList;  // in playback order
  SimFixed TotalLength;                                            // at speed 1
  SimFixed Speed = SimFixed::kOne;
};

class ClipDataPackage final : public simfw::SimAsset {
 public:
  static constexpr std::string_view kTypeName = "ClipDataPackage";
  [[nodiscard]] std::string_view TypeName() const override { return kTypeName; }
  void Serialize(simfw::SimBitStream& stream, const simfw::AssetTypes& types) override;
  // Finds, once per change of the database, the first clip of the list named after each state.
  void Link(const simfw::AssetDatabase& database) noexcept override;

  // The first clip of clipDataList present in the database holding this package whose ClipName is
  // the member name of `status`; nullptr when none (or before the package is in a database).
  [[nodiscard]] const ClipData* ClipFor(QFSMAnimatorEnum status) const noexcept;

  RoleTypeEnum roleTypeEnum = RoleTypeEnum::FootBall;  // carried
  std::vector<AssetRefClipData> clipDataList;          // searched in list order

 private:
  std::array<const ClipData*, kQFSMAnimatorStateCount> clipFor_{};  // by state value
};

void RegisterClipAssets(simfw::AssetTypes& types);

}  // namespace Sim
