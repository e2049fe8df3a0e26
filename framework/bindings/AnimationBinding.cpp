#include "framework/bindings/AnimationBinding.h"

#include <stdexcept>
#include <string>

#include "framework/animation/AnimationManager.h"
#include "framework/animation/SkeletonAnimManager.h"
#include "platform/lua/Class.h"
#include "platform/skeletal2d/ArmatureComponent.h"
#include "platform/skeletal2d/SkeletonGraphic.h"

namespace Corvane {
namespace {

using ::lua::Class;
using ::lua::LuaValue;

template <class T>
T Arg(const LuaValue& v, const char* what) {
  if constexpr (std::is_same_v<T, bool>) {
    if (const bool* b = v.TryGet<bool>()) return *b;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (const std::string* s = v.TryGet<std::string>()) return *s;
  } else {
    if (const double* d = v.TryGet<double>()) return static_cast<T>(*d);
  }
  throw std::invalid_argument(std::string(what) + " expected");
}

}  // namespace

void BindAnimationClasses(::lua::LuaState& state) {
  Class<skeletal2d::ArmatureComponent>(state, "ArmatureComponent")
      .Base<engine::Behaviour>()
      .Property("lastAnimationName", &skeletal2d::ArmatureComponent::LastAnimationName)
      .Property("isPlaying", &skeletal2d::ArmatureComponent::IsPlaying)
      .Property("timeScale", &skeletal2d::ArmatureComponent::timeScale);
  Class<skeletal2d::SkeletonGraphic>(state, "SkeletonGraphic")
      .Base<ui::Graphic>()
      .Property("timeScale", &skeletal2d::SkeletonGraphic::timeScale);

  ::lua::RegisterEnum(state, "AnimationType", {{"Armature", static_cast<double>(AnimationType::Armature)}});
  Class<AnimationManager>(state, "AnimationManager")
      .Base<Manager>()
      .Method("PlayAnim", &AnimationManager::PlayAnim)
      .Method("ChangeAnim",
              [](AnimationManager& m, engine::GameObject* go, const std::string& cur, const std::optional<std::string>& next,
                 int type) { m.ChangeAnim(go, cur, next.value_or(""), static_cast<AnimationType>(type)); })
      .Method("StopAnim", &AnimationManager::StopAnim)
      .Method("Remove", &AnimationManager::Remove);

  // PlayAnim(skeleton, track, name, loop, timeScale) or PlayAnim(skeleton, func, track, name, loop, timeScale).
  Class<SkeletonAnimManager>(state, "SkeletonAnimManager")
      .Base<Manager>()
      .Method("PlayAnim",
              [](SkeletonAnimManager& m, skeletal2d::SkeletonGraphic* skeleton, const LuaValue& a, const LuaValue& b,
                 const LuaValue& c, const LuaValue& d, const LuaValue& e) {
                if (const auto* func = a.TryGet<::lua::LuaFunction>()) {
                  m.PlayAnim(skeleton, *func, Arg<int>(b, "track index"), Arg<std::string>(c, "animation name"),
                             Arg<bool>(d, "loop"), Arg<float>(e, "time scale"));
                } else {
                  m.PlayAnim(skeleton, Arg<int>(a, "track index"), Arg<std::string>(b, "animation name"),
                             Arg<bool>(c, "loop"), Arg<float>(d, "time scale"));
                }
              })
      .Method("QueuePlayAni", &SkeletonAnimManager::QueuePlayAni)
      .Method("StopAnim", &SkeletonAnimManager::StopAnim);
}

}  // namespace Corvane
