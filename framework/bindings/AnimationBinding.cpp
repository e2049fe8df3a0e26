#include "framework/bindings/AnimationBinding.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "framework/animation/AnimationManager.h"
#include "framework/animation/SkeletonAnimManager.h"
#include "framework/animation/TweenUtil.h"
#include "platform/lua/Class.h"
#include "platform/skeletal2d/ArmatureComponent.h"
#include "platform/skeletal2d/SkeletonGraphic.h"
#include "platform/tween/PropertyTween.h"
#include "platform/ui/Graphic.h"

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

// What a shortcut drives: nil is a script error, not a tween of nothing.
template <class T>
T* Required(T* target, const char* what) {
  if (target == nullptr) throw std::invalid_argument(std::string(what) + " expected, got nil");
  return target;
}

// Tweens reach scripts as shared handles: a script may keep one after the tween has ended (every
// operation on it is then a no-op).
std::shared_ptr<tween::Tween> Shared(const tween::Tween& t) { return std::make_shared<tween::Tween>(t); }

void BindTweens(::lua::LuaState& state) {
  Class<tween::Tween>(state, "Tween")
      .Property("isActive", &tween::Tween::IsActive)
      .Property("isPlaying", &tween::Tween::IsPlaying)
      .Property("isComplete", &tween::Tween::IsComplete)
      .Method("Play", &tween::Tween::Play)
      .Method("Pause", &tween::Tween::Pause)
      .Method("Restart", &tween::Tween::Restart)
      .Method("Complete", &tween::Tween::Complete)
      .Method("Kill", [](tween::Tween& t, std::optional<bool> complete) { t.Kill(complete.value_or(false)); })
      .Method("SetDelay", [](tween::Tween& t, float seconds) { t.SetDelay(seconds); })
      .Method("SetLoops", [](tween::Tween& t, int count) { t.SetLoops(count); })
      // Shortcuts, each bound to what it drives.
      .Static("Scale",
              [](engine::Transform* t, float scale, float seconds) {
                return Shared(tween::ScaleLocal(Required(t, "transform"), {scale, scale, scale}, seconds));
              })
      .Static("MoveLocal",
              [](engine::Transform* t, float x, float y, float z, float seconds) {
                return Shared(tween::MoveLocal(Required(t, "transform"), {x, y, z}, seconds));
              })
      .Static("Fade",
              [](ui::Graphic* g, float alpha, float seconds) {
                return Shared(tween::Fade(Required(g, "graphic"), alpha, seconds));
              })
      .Static("KillTweensOf", [](engine::Object* target, std::optional<bool> complete) {
        return tween::KillTweensOf(target, complete.value_or(false));
      });
  Class<tween::Sequence>(state, "Sequence").Base<tween::Tween>().Static("New", [] {
    return std::make_shared<tween::Sequence>(tween::NewSequence());
  });
  Class<TweenUtil>(state, "TweenUtil")
      .Static("AddOnComplete", &TweenUtil::AddOnComplete)
      .Static("SeqAppend", &TweenUtil::SeqAppend)
      .Static("SeqSetLoops", &TweenUtil::SeqSetLoops)
      .Static("SeqPlay", &TweenUtil::SeqPlay)
      .Static("SeqDelay", &TweenUtil::SeqDelay)
      .Static("SeqComplete", &TweenUtil::SeqComplete)
      .Static("SetDoScaleYanChiPlay", &TweenUtil::SetDoScaleYanChiPlay);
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
  BindTweens(state);
}

}  // namespace Corvane
