/*
 * Builds the default match's four config assets in code, packs them into one bundle, then decodes
 * that bundle and registers each asset by name. Registration uses a separate name list, so an
 * asset packed but not listed stays unregistered, and a name listed but not packed makes the call
 * fail.
 */
#include "match/config/DefaultMatchConfig.h"

#include <spdlog/spdlog.h>

#include "match/config/BattleGameConfig.h"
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
  // This kind only inherits Asset's constructors and has no default name, so its resource name is
  // passed here.
  FootBallDoorFrameConfig frames{std::string(FootBallDoorFrameConfig::kResourceName)};
  frames.leftDoorFrameLeft = {-4, 0, -30};
  frames.leftDoorFrameRight = {4, 0, -30};
  // The x signs swap at this goal: left is -4 at z = -30 but 4 at z = 30.
  frames.rightDoorFrameLeft = {4, 0, 30};
  frames.rightDoorFrameRight = {-4, 0, 30};
  return engine::AssetBundleWriter()
      .Add(GameConfig())
      .Add(footballer)
      .Add(frames)
      .Add(BattleGameConfig())
      .Encode();
}

bool AddBundleAssetsAsResources(std::string_view bytes, std::string_view bundleName,
                                std::span<const std::string_view> names) {
  std::string error;
  const std::shared_ptr<engine::AssetBundle> bundle =
      engine::AssetBundle::Decode(bytes, std::string(bundleName), &error);
  if (!bundle) {
    spdlog::error("the bundle \"{}\" does not decode: {}", bundleName, error);
    return false;
  }
  // Each asset is registered as soon as it is found, so a missing third name returns false with
  // the first two already added.
  for (std::string_view name : names) {
    std::shared_ptr<engine::Asset> asset = bundle->LoadAsset(name);
    if (!asset) {
      spdlog::error("the bundle \"{}\" has no \"{}\"", bundleName, name);
      return false;
    }
    engine::Resources::Add(std::string(name), std::move(asset));
  }
  return true;
}

bool AddDefaultMatchConfig() {
  constexpr std::string_view names[] = {GameConfig::kResourceName, FootballerConfig::kResourceName,
                                        FootBallDoorFrameConfig::kResourceName,
                                        BattleGameConfig::kResourceName};
  // The temporary bundle string lives until the call returns, so the view of its bytes stays valid
  // throughout.
  return AddBundleAssetsAsResources(DefaultMatchConfigBundle(), "matchconfig", names);
}

}  // namespace Match
