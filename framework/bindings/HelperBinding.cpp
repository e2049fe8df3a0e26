/*
 * Registers the framework's small helper types with Lua in four groups: names and enumerations,
 * match length, frame and clipboard helpers, and the login and identity types. Most entries bind
 * members directly; lambdas appear where a script function has to be wrapped as a native callback
 * or a reference has to be handed out as a pointer. The wrapping goes through binding::Callback,
 * whose template argument states what the script function will receive. No state is kept here
 * apart from what goes into the Lua state.
 */
#include "framework/bindings/HelperBinding.h"

#include <string>

#include "framework/bindings/ScriptArgs.h"
#include "framework/device/CopyHelper.h"
#include "framework/facade/SceneName.h"
#include "framework/lifecycle/FrameRateMeter.h"
#include "framework/lifecycle/PerformanceFrameUpdate.h"
#include "framework/panels/ViewLayer.h"
#include "framework/platformsdk/Init.h"
#include "framework/platformsdk/RealNameAuthentication.h"
#include "framework/platformsdk/RealNameRoot.h"
#include "framework/tables/GameDataConfig.h"
#include "framework/tables/RoleConfig.h"
#include "framework/util/IsPhycastHit.h"
#include "platform/lua/Class.h"
#include "sim/data/GameData.h"

namespace Corvane {
namespace {

using ::lua::Class;
using ::lua::LuaFunction;
using ::lua::LuaState;

// Enumeration values are cast to double because the registration takes pairs of a name and a
// double.
void BindNames(LuaState& state) {
  ::lua::RegisterConstants(state, "SceneName",
                           {{"StartScene", SceneName::StartScene},
                            {"LoadingScene", SceneName::LoadingScene},
                            {"MainGame", SceneName::MainGame},
                            {"Court01", SceneName::Court01},
                            {"Court02", SceneName::Court02},
                            {"Court03", SceneName::Court03}});
  std::vector<std::pair<std::string, double>> layers;
  // Built from kViewLayers, so a layer added to that list reaches scripts without an edit here,
  // under the name ViewLayerName gives it.
  for (const ViewLayer layer : kViewLayers) layers.emplace_back(ViewLayerName(layer), static_cast<double>(layer));
  ::lua::RegisterEnum(state, "ViewLayer", layers);
  ::lua::RegisterEnum(state, "LoadMode",
                      {{"AssetBundle", static_cast<double>(LoadMode::AssetBundle)},
                       {"Resources", static_cast<double>(LoadMode::Resources)}});
  // Bound with no members of its own; the enumeration that follows is registered under a dotted
  // name that begins with this class's name.
  Class<RoleConfig>(state, "RoleConfig");
  using Name = RoleConfig::RoleName;
  ::lua::RegisterEnum(state, "RoleConfig.RoleName",
                      {{"Dorrath", static_cast<double>(Name::Dorrath)},
                       {"Velmund", static_cast<double>(Name::Velmund)},
                       {"Issary", static_cast<double>(Name::Issary)},
                       {"Kestrovan", static_cast<double>(Name::Kestrovan)}});
}

void BindMatchLength(LuaState& state) {
  // The simulation's asset travels as an object scripts hand back; its fields are the simulation's.
  Class<Sim::GameData>(state, "GameData");
  // Scripts reach the component through the static instance property. GameData above is bound
  // without members, so a script can pass gameDataAsset around but finds no fields on it through
  // this binding.
  Class<GameDataConfig>(state, "GameDataConfig")
      .Base<engine::Behaviour>()
      .StaticProperty("instance", &GameDataConfig::instance)
      .Property("gameDataAsset", &GameDataConfig::gameDataAsset)
      .Property("gameTime", &GameDataConfig::gameTime)
      .Property("realGameTime", &GameDataConfig::realGameTime)
      .Method("UpdateAssetData", &GameDataConfig::UpdateAssetData);
}

void BindFrameHelpers(LuaState& state) {
  Class<PerformanceFrameUpdate>(state, "PerformanceFrameUpdate")
      .Base<engine::Behaviour>()
      .Property("frame", &PerformanceFrameUpdate::frame);
  // Lua names are case-sensitive, so TargetFrameRate and TargetframeRate are two different
  // properties: the first is bound from a single member, the second goes through a getter and
  // SetTargetframeRate. Changing the case of either would make them collide or break scripts.
  Class<FrameRateMeter>(state, "FrameRateMeter")
      .Base<engine::Behaviour>()
      .Property("updateInterval", &FrameRateMeter::updateInterval)
      .Property("TargetFrameRate", &FrameRateMeter::TargetFrameRate)
      .Property("m_Color", &FrameRateMeter::m_Color)
      .Property("TargetframeRate", &FrameRateMeter::TargetframeRate, &FrameRateMeter::SetTargetframeRate);
  // Static functions only, so a script calls them on the class and needs no object.
  Class<CopyHelper>(state, "CopyHelper")
      .Static("CopyString", &CopyHelper::CopyString)
      .Static("CopyStringEditor", &CopyHelper::CopyStringEditor)
      .Static("PasteString", &CopyHelper::PasteString);
  Class<IsPhycastHit>(state, "IsPhycastHit")
      .Property("isRaycast", &IsPhycastHit::isRaycast)
      .Property("hit", &IsPhycastHit::hit);
  // Uses the same two property names as IsPhycastHit, so a script can read either result in the
  // same way although they are separate C++ types.
  Class<IsPhycastHitByFP>(state, "IsPhycastHitByFP")
      .Property("isRaycast", &IsPhycastHitByFP::isRaycast)
      .Property("hit", &IsPhycastHitByFP::hit);
}

void BindPlatformSdk(LuaState& state) {
  // ClickJump wraps the script function as a callback taking one string and returns nothing
  // itself; the answer has to be picked up in that callback.
  Class<Init>(state, "Init")
      .Base<engine::Behaviour>()
      .Property("read", &Init::read)
      .Property("button", &Init::button)
      .Property("m_objectId", &Init::m_objectId)
      // The user's JSON text reaches `done` once sign-in ended (empty when it failed).
      .Method("ClickJump",
              [](Init& init, const LuaFunction& done) { init.ClickJump(binding::Callback<std::string>(done)); })
      .Method("GetCurrentUser", &Init::GetCurrentUser);
  // Instance() returns a reference, so the lambda passes its address and scripts work on the one
  // shared object instead of a copy.
  Class<RealNameAuthentication>(state, "RealNameAuthentication")
      .StaticProperty("Instance", [] { return &RealNameAuthentication::Instance(); })
      .Method("Authentication", [](RealNameAuthentication& r, const std::string& first, const std::string& second,
                                   const LuaFunction& callback) {
        // The script function is wrapped to receive a single int.
        r.Authentication(first, second, binding::Callback<int>(callback));
      });
  Class<RealNameData>(state, "RealNameData").Constructor<>().Property("result", &RealNameData::result);
  // Constructor<> lets a script create an empty reply record and fill it in, as it does for
  // RealNameData above.
  Class<RealNameRoot>(state, "RealNameRoot")
      .Constructor<>()
      .Property("code", &RealNameRoot::code)
      .Property("message", &RealNameRoot::message)
      .Property("data", &RealNameRoot::data)
      .Property("seqNo", &RealNameRoot::seqNo);
}

}  // namespace

// The order follows the groups above; a new helper class takes effect once its step is called from
// here.
void BindHelperClasses(LuaState& state) {
  BindNames(state);
  BindMatchLength(state);
  BindFrameHelpers(state);
  BindPlatformSdk(state);
}

}  // namespace Corvane
