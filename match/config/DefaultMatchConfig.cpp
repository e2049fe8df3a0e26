#include "match/config/DefaultMatchConfig.h"

#include <spdlog/spdlog.h>

#include "match/config/FootBallDoorFrameConfig.h"
#include "match/config/FootballerConfig.h"
#include "match/config/GameConfig.h"
#include "platform/engine/AssetBundle.h"
#include "platform/engine/AssetBundleWriter.h"
#include "platform/engine/Resources.h"

namespace Match {

std::string DefaultMatchConfigBundle() {
  FootballerConfig footballer;
  *footballer.clampDis = {.Normal = 20, .BaiBuChuanYang = 30};
  *footballer.siteScope = {.FullInGoal = 8, .HalfGround = 18, .FullGround = 30};
  *footballer.siteScopeTurnAngleDebuffer = {.maxTurnAngle = 60, .maxPrecisionDebuffer = 0.3f};
  *footballer.footBallRigBodyAttr = {.mass = 1, .drag = 0.5f, .angularDrag = 0.5f, .maxAngularVelocity = 50};
  *footballer.shootBallForceVateFormPower = {.f1 = 1, .f2 = 1.2f, .f3 = 1.5f, .f4 = 2};
  footballer.K = 0.5f;
  FootBallDoorFrameConfig frames{std::string(FootBallDoorFrameConfig::kResourceName)};
  frames.leftDoorFrameLeft = {-4, 0, -30};
  frames.leftDoorFrameRight = {4, 0, -30};
  frames.rightDoorFrameLeft = {4, 0, 30};
  frames.rightDoorFrameRight = {-4, 0, 30};
  return engine::AssetBundleWriter().Add(GameConfig()).Add(footballer).Add(frames).Encode();
}

bool AddDefaultMatchConfig() {
  std::string error;
  const std::shared_ptr<engine::AssetBundle> bundle =
      engine::AssetBundle::Decode(DefaultMatchConfigBundle(), "matchconfig", &error);
  if (!bundle) {
    spdlog::error("the default match configuration does not decode: {}", error);
    return false;
  }
  for (std::string_view name :
       {GameConfig::kResourceName, FootballerConfig::kResourceName, FootBallDoorFrameConfig::kResourceName}) {
    std::shared_ptr<engine::Asset> asset = bundle->LoadAsset(name);
    if (!asset) {
      spdlog::error("the default match configuration has no \"{}\"", name);
      return false;
    }
    engine::Resources::Add(std::string(name), std::move(asset));
  }
  return true;
}

}  // namespace Match
