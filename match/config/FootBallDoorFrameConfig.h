#pragma once
// FootBallDoorFrameConfig: the data asset with the four goal-post corner points that the frame-sync
// shot aims between. The asset kind "footballdoorframeconfig" (JSON, one [x, y, z] per field; a
// field left out stays at the origin). Fields are read and written by the scripts. Main thread only.
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Asset.h"
#include "platform/engine/Vector3.h"

namespace Match {

class FootBallDoorFrameConfig final : public engine::Asset {
 public:
  static constexpr std::string_view kBundleType = "footballdoorframeconfig";
  static constexpr std::string_view kResourceName = "FootBallDoorFrameConfig";

  using Asset::Asset;

  engine::Vector3 leftDoorFrameLeft, leftDoorFrameRight, rightDoorFrameLeft, rightDoorFrameRight;

  template <class Visit>
  static void VisitFields(Visit&& visit) {
    visit("leftDoorFrameLeft", &FootBallDoorFrameConfig::leftDoorFrameLeft);
    visit("leftDoorFrameRight", &FootBallDoorFrameConfig::leftDoorFrameRight);
    visit("rightDoorFrameLeft", &FootBallDoorFrameConfig::rightDoorFrameLeft);
    visit("rightDoorFrameRight", &FootBallDoorFrameConfig::rightDoorFrameRight);
  }

  // Decode throws std::exception on malformed data.
  [[nodiscard]] std::string Encode() const;
  [[nodiscard]] static std::shared_ptr<FootBallDoorFrameConfig> Decode(std::string name, std::string_view data);
};

}  // namespace Match
