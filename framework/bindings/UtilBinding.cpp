/*
 * Publishes the utility library's static functions to scripts under one class name. BindUtilClass
 * opens that class on the Lua state and passes the same Class object by reference to four helpers,
 * each adding one group of names to it. Functions whose signature already suits scripts are bound
 * by address. Others go through a small lambda, which for a call that can fail unwraps the Result
 * with Raise, so the failure surfaces as an error of the script's own call.
 */
#include "framework/bindings/UtilBinding.h"

#include <cmath>
#include <limits>

#include "framework/bindings/ScriptArgs.h"
#include "framework/util/Util.h"
#include "platform/engine/rendering/Material.h"
#include "platform/engine/rendering/Shader.h"
#include "platform/lua/Class.h"
#include "platform/timeline/TimelineDirector.h"

namespace Corvane {
namespace {

using ::lua::Class;
using ::lua::LuaValue;
using binding::Loose;
using binding::Raise;

// A conversion of one loose script value.
template <class R>
auto Convert(Result<R> (*convert)(const ScriptValue&)) {
  // Only the function pointer is captured, by value, so the closure stays usable after Convert has
  // returned. Loose adapts the Lua value to what the conversion takes, and Raise hands back the
  // converted value or raises the failure.
  return [convert](const LuaValue& o) { return Raise(convert(Loose(o))); };
}

// Tells whether a double can be cast to int without loss. NaN fails because it never equals
// itself; an infinity passes the floor test but fails the range test. The range test has to stay,
// since casting an out-of-range double to int is undefined behaviour.
bool Whole(double v) {
  return std::floor(v) == v && v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

void BindConversions(Class<Util>& util) {
  // The names bound through Convert accept loose script values; those bound by address take the
  // typed arguments of their C++ signature.
  util.Static("Int", Convert(&Util::Int))
      .Static("Long", Convert(&Util::Long))
      .Static("Float", Convert(&Util::Float))
      .Static("FloatToFP", Convert(&Util::FloatToFP))
      .Static("IntToFP", Convert(&Util::IntToFP))
      .Static("LongToFP", Convert(&Util::LongToFP))
      .Static("FPToFloat", &Util::FPToFloat)
      .Static("Vector3ToPhysVector", &Util::Vector3ToPhysVector)
      .Static("QuaternionToPhysQuaternion", &Util::QuaternionToPhysQuaternion)
      .Static("GreaterByFP", &Util::GreaterByFP)
      .Static("GreaterOrEqualByFP", &Util::GreaterOrEqualByFP)
      .Static("LessByFP", &Util::LessByFP)
      .Static("LessOrEqualByFP", &Util::LessOrEqualByFP)
      .Static("EqualByFP", &Util::EqualByFP)
      .Static("Fixed3", &Util::Fixed3)
      // Two whole numbers pick the int form (max excluded), anything else the float form.
      .Static("Random", [](double min, double max) -> double {
        // Random(1, 4) gives 1, 2 or 3, while Random(1, 4.5) takes the float form. Both bounds
        // arrive as doubles, so 1.0 counts as whole just like 1, and Random(0, 1) can only give 0.
        if (Whole(min) && Whole(max)) return Util::Random(static_cast<int>(min), static_cast<int>(max));
        return Util::Random(static_cast<float>(min), static_cast<float>(max));
      });
}

void BindClockAndFiles(Class<Util>& util) {
  // DataPath needs its lambda because Util::DataPath also has a form with four arguments, which
  // makes the bare address ambiguous.
  util.Static("GetTim", &Util::GetTim)
      .Static("GetTimer", [](std::string_view timer) { return Raise(Util::GetTimer(timer)); })
      .Static("GetStrTimer", &Util::GetStrTimer)
      .Static("FormatTimer", &Util::FormatTimer)
      .Static("md5file", [](const std::string& path) { return Raise(Util::md5file(path)); })
      .StaticProperty("DataPath", [] { return Util::DataPath(); })
      .Static("GetRelativePath", [] { return Util::GetRelativePath(); })
      .Static("AppContentPath", [] { return Util::AppContentPath(); })
      .Static("CheckRuntimeFile", [] { return Util::CheckRuntimeFile(); })
      .Static("GetFileText", [](const std::string& path) { return Raise(Util::GetFileText(path)); })
      .StaticProperty("NetAvailable", &Util::NetAvailable)
      .StaticProperty("IsWifi", &Util::IsWifi)
      .Static("CheckEnvironment", &Util::CheckEnvironment)
      .Static("ClearMemory", &Util::ClearMemory);
}

void BindSceneAndGeometry(Class<Util>& util) {
  util.Static("Get", [](engine::Object* obj, std::string_view subnode,
                        std::string_view component) { return Util::Get(obj, subnode, component); })
      .Static("Child", &Util::Child)
      .Static("Peer", &Util::Peer)
      .Static("ClearChild", &Util::ClearChild)
      .Static("SetLayer", &Util::SetLayer)
      .Static("GetChildImgText", &Util::GetChildImgText)
      .Static("GetTransformRealScale", &Util::GetTransformRealScale)
      .Static("NewVector", [](int length) { return Raise(Util::NewVector(length)); })
      .Static("RotateRound", &Util::RotateRound)
      .Static("GetV3ToV3Angle", &Util::GetV3ToV3Angle)
      .Static("GetV3ToV3AngleByFP", &Util::GetV3ToV3AngleByFP)
      .Static("Raycast", &Util::Raycast)
      .Static("RaycastByFP", &Util::RaycastByFP);
}

void BindRendering(Class<Util>& util) {
  // The setters discard the value of a successful Result with (void) but still pass through Raise,
  // so scripts get no return value yet do see a failure.
  util.Static("FindShader", &Util::FindShader)
      .Static("SetAllMaterial", &Util::SetAllMaterial)
      .Static("GetLightIntensity", [](engine::Object* obj) { return Raise(Util::GetLightIntensity(obj)); })
      .Static("SetLightIntensity", [](engine::Object* obj, float value) { (void)Raise(Util::SetLightIntensity(obj, value)); })
      .Static("DOIntensity",
              [](engine::Object* obj, float value, float dt) { return Raise(Util::DOIntensity(obj, value, dt)); })
      .Static("SetParticleSystemRendererMaterialShader",
              [](engine::Object* obj, const std::shared_ptr<engine::Shader>& shader) {
                (void)Raise(Util::SetParticleSystemRendererMaterialShader(obj, shader));
              })
      .Static("SetParticleSystemRendererTrailMaterialShader",
              [](engine::Object* obj, const std::shared_ptr<engine::Shader>& shader) {
                (void)Raise(Util::SetParticleSystemRendererTrailMaterialShader(obj, shader));
              })
      .Static("GetTimelinePlayableBinding", [](const timeline::TimelineDirector* director) {
        return Raise(Util::GetTimelinePlayableBinding(director));
      });
}

}  // namespace

void BindUtilClass(::lua::LuaState& state) {
  Class<Util> util(state, "Corvane.Util");
  BindConversions(util);
  BindClockAndFiles(util);
  BindSceneAndGeometry(util);
  BindRendering(util);
}

}  // namespace Corvane
