#pragma once
// The clip package an entity's states are timed by (chosen per entity template: per hero type, and
// the ball's own).
#include <string_view>
#include <tuple>

#include "sim/record/AssetRef.h"
#include "sim/record/QFSMAnimatorEnum.h"
#include "sim/record/Record.h"

namespace simfw {
class Frame;
}

namespace Sim {

class ClipDataPackage;
using AssetRefClipDataPackage = AssetRef<ClipDataPackage>;
class ClipData;
using AssetRefClipData = AssetRef<ClipData>;

struct QAnimationClipManager {
  static constexpr std::string_view kPrototypeName = "QAnimationClipManager_Prototype";

  AssetRefClipDataPackage clipDataPackage;

  static constexpr auto Fields() {
    return std::make_tuple(F("clipDataPackage", &QAnimationClipManager::clipDataPackage));
  }

  // The first clip of the package whose ClipName is the member name of `status`; nullptr when the
  // package or the clip is missing.
  [[nodiscard]] const ClipData* GetClipData(const simfw::Frame& frame, QFSMAnimatorEnum status) const noexcept;
};

}  // namespace Sim
