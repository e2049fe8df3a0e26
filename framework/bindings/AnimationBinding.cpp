/*
 * Exposes animators, animation managers and tweens to scripts. BindAnimationClasses is the entry
 * point and runs the helper binders on one Lua state. Lambdas stand between script and native
 * signatures: they fill in optional arguments, turn script functions into native callbacks and
 * reject nil targets. Bad arguments are reported by throwing std::invalid_argument. Tweens made by
 * the shortcuts are handed out as shared pointers, so a script handle and its native copy live as
 * long as either side needs them.
 */
#include "framework/bindings/AnimationBinding.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "framework/animation/AnimationManager.h"
#include "framework/animation/SkeletonAnimManager.h"
#include "framework/animation/TweenUtil.h"
#include "framework/bindings/ScriptArgs.h"
#include "framework/bindings/SkeletalBinding.h"
#include "platform/engine/animation/Animator.h"
#include "platform/lua/Class.h"
#include "platform/skeletal2d/SkeletonGraphic.h"
#include "platform/tween/PropertyTween.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace Corvane {
namespace {

using ::lua::Class;
using ::lua::LuaValue;

// Reads a loosely typed script argument as T, for bindings whose parameter positions vary. Only
// the matching script type is accepted: the number 1 is not a bool, and nil fails for every T.
// Numbers arrive as double and are cast, so 2.9 read as int gives 2. `what` opens the error text,
// as in "track index expected".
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
  // Checked while the arguments are being prepared, so the tween function is never entered with a
  // null target. A nil transform gives "transform expected, got nil".
  if (target == nullptr) throw std::invalid_argument(std::string(what) + " expected, got nil");
  return target;
}

// Tweens reach scripts as shared handles: a script may keep one after the tween has ended (every
// operation on it is then a no-op).
std::shared_ptr<tween::Tween> Shared(const tween::Tween& t) { return std::make_shared<tween::Tween>(t); }

// Registers the tween enums, handles, shortcuts, components and helper functions. The enum numbers
// are written out by hand and come back from scripts as tween::Ease and tween::LoopType, so they
// must agree with those enums when either changes.
void BindTweens(::lua::LuaState& state) {
  ::lua::RegisterEnum(state, "Ease",
                      {{"Linear", 0}, {"InQuad", 1}, {"OutQuad", 2}, {"InOutQuad", 3}, {"InCubic", 4}, {"OutCubic", 5},
                       {"InOutCubic", 6}, {"InSine", 7}, {"OutSine", 8}, {"InOutSine", 9}, {"InBack", 10}, {"OutBack", 11}});
  ::lua::RegisterEnum(state, "LoopType", {{"Restart", 0}, {"Yoyo", 1}});
  using tween::Tween;
  // Setters such as SetDelay, SetLoops and SetEase go through lambdas that return nothing, so a
  // script calls them one after another on the handle instead of chaining them. Kill without an
  // argument counts as Kill(false).
  Class<Tween>(state, "Tween")
      .Property("isActive", &Tween::IsActive)
      .Property("isPlaying", &Tween::IsPlaying)
      .Property("isComplete", &Tween::IsComplete)
      .Property("elapsed", &Tween::Elapsed)
      .Method("Play", &Tween::Play)
      .Method("Pause", &Tween::Pause)
      .Method("Restart", &Tween::Restart)
      .Method("Complete", &Tween::Complete)
      .Method("Kill", [](Tween& t, std::optional<bool> complete) { t.Kill(complete.value_or(false)); })
      .Method("SetDelay", [](Tween& t, float seconds) { t.SetDelay(seconds); })
      .Method("SetLoops",
              [](Tween& t, int count, std::optional<tween::LoopType> type) {
                // SetLoops(3) without a type means three loops with Restart; Yoyo has to be asked
                // for.
                t.SetLoops(count, type.value_or(tween::LoopType::Restart));
              })
      .Method("SetEase", [](Tween& t, tween::Ease ease) { t.SetEase(ease); })
      .Method("SetAutoKill", [](Tween& t, bool autoKill) { t.SetAutoKill(autoKill); })
      .Method("OnComplete", [](Tween& t, const ::lua::LuaFunction& func) { t.OnComplete(binding::Callback<>(func)); })
      // Shortcuts, each bound to what it drives.
      .Static("Move",
              [](engine::Transform* t, engine::Vector3 to, float seconds) {
                return Shared(tween::Move(Required(t, "transform"), to, seconds));
              })
      .Static("MoveLocal",
              [](engine::Transform* t, float x, float y, float z, float seconds) {
                // Takes three plain numbers where Move takes a vector, so argument lists cannot be
                // swapped between the two.
                return Shared(tween::MoveLocal(Required(t, "transform"), {x, y, z}, seconds));
              })
      .Static("MoveLocalY",
              [](engine::Transform* t, float y, float seconds) {
                return Shared(tween::MoveLocalY(Required(t, "transform"), y, seconds));
              })
      .Static("Scale",
              [](engine::Transform* t, float scale, float seconds) {
                // One number drives all three axes: Scale(t, 2, 0.5) tweens to {2, 2, 2}. Use
                // ScaleLocal for axes that differ.
                return Shared(tween::ScaleLocal(Required(t, "transform"), {scale, scale, scale}, seconds));
              })
      .Static("ScaleLocal",
              [](engine::Transform* t, engine::Vector3 to, float seconds) {
                return Shared(tween::ScaleLocal(Required(t, "transform"), to, seconds));
              })
      .Static("Rotate",
              [](engine::Transform* t, engine::Vector3 euler, float seconds) {
                return Shared(tween::Rotate(Required(t, "transform"), euler, seconds));
              })
      .Static("RotateLocal",
              [](engine::Transform* t, engine::Vector3 euler, float seconds) {
                return Shared(tween::RotateLocal(Required(t, "transform"), euler, seconds));
              })
      .Static("AnchorPos",
              [](ui::RectTransform* r, engine::Vector2 to, float seconds) {
                return Shared(tween::AnchorPos(Required(r, "rect transform"), to, seconds));
              })
      .Static("Color",
              [](ui::Graphic* g, engine::Color to, float seconds) {
                return Shared(tween::ColorTo(Required(g, "graphic"), to, seconds));
              })
      .Static("Fade",
              [](ui::Graphic* g, float alpha, float seconds) {
                return Shared(tween::Fade(Required(g, "graphic"), alpha, seconds));
              })
      // A float from `from` to `to`, handed to `onUpdate` at every step.
      .Static("Value",
              [](float from, float to, float seconds, const ::lua::LuaFunction& onUpdate) {
                // The tween outlives this call, so the current number lives on the heap, shared by
                // the getter and the setter. A local variable captured by reference would dangle
                // at the first step.
                auto value = std::make_shared<float>(from);
                // Converted once, so every step reuses the same callback instead of wrapping the
                // script function again.
                const auto update = binding::Callback<float>(onUpdate);
                return Shared(tween::Value([value] { return *value; },
                                           [value, update](float v) {
                                             *value = v;
                                             // The number is stored before the script hears of it,
                                             // so the getter already agrees with `v` during the
                                             // call. For a tween from 0 to 10, a step at 4 stores
                                             // 4 and then calls onUpdate(4). An empty callback is
                                             // skipped and the number still advances.
                                             if (update) update(v);
                                           },
                                           to, seconds));
              })
      .Static("TweensOf", [](const engine::Object* target) { return tween::TweensOf(target); })
      .Static("KillTweensOf", [](engine::Object* target, std::optional<bool> complete) {
        // Leaving out `complete` means false, the same default as Kill on a single tween.
        return tween::KillTweensOf(target, complete.value_or(false));
      });
  using tween::Sequence;
  // With Tween as its base, a sequence also answers to the Tween methods above, such as Play,
  // SetLoops and OnComplete. New returns a shared handle, like the shortcuts do.
  Class<Sequence>(state, "Sequence")
      .Base<Tween>()
      .Static("New", [] { return std::make_shared<Sequence>(tween::NewSequence()); })
      .Method("Append", [](Sequence& s, const Tween& t) { s.Append(t); })
      .Method("Join", [](Sequence& s, const Tween& t) { s.Join(t); })
      .Method("Insert", [](Sequence& s, float at, const Tween& t) { s.Insert(at, t); })
      .Method("AppendInterval", [](Sequence& s, float seconds) { s.AppendInterval(seconds); })
      .Method("AppendCallback",
              [](Sequence& s, const ::lua::LuaFunction& func) { s.AppendCallback(binding::Callback<>(func)); });
  // The tweening library's two scene components: a designed tween and a designed path.
  using tween::TweenComponent;
  // Holds what the two component classes below have in common. They name it as their base, so a
  // property added here reaches both of them.
  Class<TweenComponent>(state, "TweenComponent")
      .Base<engine::Behaviour>()
      .Property("duration", &TweenComponent::duration)
      .Property("delay", &TweenComponent::delay)
      .Property("loops", &TweenComponent::loops)
      .Property("autoPlay", &TweenComponent::autoPlay)
      .Property("isPlaying", &TweenComponent::IsPlaying)
      .Method("Play", &TweenComponent::Play)
      .Method("Pause", &TweenComponent::Pause)
      .Method("Restart", &TweenComponent::Restart)
      .Method("Kill", &TweenComponent::Kill);
  using tween::TweenAnimation;
  // Adds no members of its own; registering the type gives scripts a distinct class that
  // TweenUtil.AddOnComplete can recognise.
  Class<TweenAnimation>(state, "TweenAnimation").Base<TweenComponent>();
  using tween::TweenPath;
  // Reading `wps` returns a copy of the point list, so changing that list in a script leaves the
  // path as it was. To edit a path, read the list, change it and assign it back whole.
  Class<TweenPath>(state, "TweenPath")
      .Base<TweenComponent>()
      .Property("wps", [](const TweenPath& p) { return p.wps; },
                [](TweenPath& p, const std::vector<engine::Vector3*>& points) {
                  // Assignment replaces the old points rather than adding to them; an empty list
                  // leaves the path without points.
                  p.wps.clear();
                  // Points are copied by value, so later changes to the script's vectors do not
                  // move the path. Null entries are skipped, which shifts the following ones: {a,
                  // null, b} yields two points, with b at index 1.
                  for (const engine::Vector3* point : points)
                    if (point != nullptr) p.wps.push_back(*point);
                });
  // Functions that accept a script callback are wrapped in lambdas so that it can be converted to
  // a native one; the sequence helpers that need no conversion are bound directly.
  Class<TweenUtil>(state, "TweenUtil")
      // A tween or a tween animation component.
      .Static("AddOnComplete",
              [](const LuaValue& target, const ::lua::LuaFunction& func) {
                // Null when the argument is not a native object, such as nil or a number. Both
                // type tests below then fail and the call ends in the exception.
                const auto* object = target.TryGet<::lua::NativeObject>();
                // The native type picks the overload at run time, since one script name covers
                // both. The script function is converted only in the branch that uses it.
                if (auto* animation = object ? object->As<TweenAnimation>() : nullptr) {
                  TweenUtil::AddOnComplete(*animation, binding::Callback<>(func));
                } else if (auto* tweener = object ? object->As<tween::Tween>() : nullptr) {
                  TweenUtil::AddOnComplete(*tweener, binding::Callback<>(func));
                } else {
                  throw std::invalid_argument("Tween or TweenAnimation expected");
                }
              })
      .Static("SetPathOnComplete",
              [](TweenPath& path, const ::lua::LuaFunction& func) {
                TweenUtil::SetPathOnComplete(path, binding::Callback<>(func));
              })
      .Static("SeqAppend", &TweenUtil::SeqAppend)
      .Static("SeqSetLoops", &TweenUtil::SeqSetLoops)
      .Static("SeqPlay", &TweenUtil::SeqPlay)
      .Static("SeqDelay", &TweenUtil::SeqDelay)
      .Static("SeqComplete",
              [](Sequence& sequence, const ::lua::LuaFunction& func) {
                TweenUtil::SeqComplete(sequence, binding::Callback<>(func));
              })
      .Static("SetDoScaleYanChiPlay", [](const ::lua::LuaFunction& func, float seconds, engine::GameObject* obj) {
        // This callback type carries a parameter: the script function receives a GameObject,
        // unlike the other completion callbacks here, which get no arguments.
        TweenUtil::SetDoScaleYanChiPlay(binding::Callback<engine::GameObject*>(func), seconds, obj);
      });
}

// The engine's animator and its clips and state records; parameter, state and layer names the
// controller lacks are logged by the animator and change nothing.
void BindAnimator(::lua::LuaState& state) {
  Class<engine::AnimationClip>(state, "AnimationClip")
      .Base<engine::Asset>()
      .Property("length", &engine::AnimationClip::Length);
  // A record describing an animator state, returned by the two state info methods of Animator
  // below.
  Class<engine::AnimatorStateInfo>(state, "AnimatorStateInfo")
      .Property("normalizedTime", &engine::AnimatorStateInfo::normalizedTime)
      .Property("length", &engine::AnimatorStateInfo::length)
      .Property("speed", &engine::AnimatorStateInfo::speed)
      .Property("loop", &engine::AnimatorStateInfo::loop)
      .Method("IsName", [](const engine::AnimatorStateInfo& i, std::string_view name) { return i.IsName(name); });
  // Gives scripts a way from an animator to its clips:
  // animator.runtimeAnimatorController.animationClips, then `length` on each.
  Class<engine::RuntimeAnimatorController>(state, "RuntimeAnimatorController")
      .Base<engine::Asset>()
      .Property("animationClips", &engine::RuntimeAnimatorController::AnimationClips);
  using engine::Animator;
  Class<Animator>(state, "Animator")
      .Base<engine::Behaviour>()
      .Property("runtimeAnimatorController", [](const Animator& a) { return a.GetRuntimeAnimatorController(); },
                [](Animator& a, std::shared_ptr<engine::RuntimeAnimatorController> c) {
                  // The shared pointer comes in by value and is moved on, so ownership is shared
                  // with the animator without an extra reference count change.
                  a.SetRuntimeAnimatorController(std::move(c));
                })
      .Property("speed", &Animator::GetSpeed, &Animator::SetSpeed)
      .Property("layerCount", &Animator::LayerCount)
      .Method("GetBool", [](const Animator& a, std::string_view name) { return a.GetBool(name); })
      .Method("SetBool", [](Animator& a, std::string_view name, bool value) { a.SetBool(name, value); })
      .Method("GetFloat", [](const Animator& a, std::string_view name) { return a.GetFloat(name); })
      .Method("SetFloat", [](Animator& a, std::string_view name, float value) { a.SetFloat(name, value); })
      .Method("GetInteger", [](const Animator& a, std::string_view name) { return a.GetInteger(name); })
      .Method("SetInteger", [](Animator& a, std::string_view name, int value) { a.SetInteger(name, value); })
      .Method("SetTrigger", [](Animator& a, std::string_view name) { a.SetTrigger(name); })
      .Method("ResetTrigger", [](Animator& a, std::string_view name) { a.ResetTrigger(name); })
      .Method("GetLayerIndex", [](const Animator& a, std::string_view layer) { return a.GetLayerIndex(layer); })
      .Method("GetLayerName", &Animator::GetLayerName)
      .Method("GetLayerWeight", &Animator::GetLayerWeight)
      .Method("SetLayerWeight", &Animator::SetLayerWeight)
      .Method("GetCurrentAnimatorStateInfo", &Animator::GetCurrentAnimatorStateInfo)
      .Method("GetNextAnimatorStateInfo", &Animator::GetNextAnimatorStateInfo)
      .Method("IsInTransition", &Animator::IsInTransition)
      .Method("Play", [](Animator& a, std::string_view name, std::optional<int> layer, std::optional<float> time) {
        // Play("Run") is the same call as Play("Run", -1, 0). A start time can only be given
        // together with a layer or an explicit nil in its place.
        a.Play(name, layer.value_or(-1), time.value_or(0.0f));
      });
}

}  // namespace

// Registers all animation classes on `state`. Manager, engine::Behaviour and engine::Asset are
// named as bases but are not registered here, in BindAnimator or in BindTweens, so a change to
// those classes' bindings also affects the ones made here.
void BindAnimationClasses(::lua::LuaState& state) {
  BindAnimator(state);
  BindSkeletalClasses(state);

  ::lua::RegisterEnum(state, "AnimationType", {{"Armature", static_cast<double>(AnimationType::Armature)}});
  // ChangeAnim takes `type` as a plain number and casts it to AnimationType, whose script values
  // come from the native enum in the line above and so stay in step with it. A nil `next` is
  // passed on as an empty string.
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
                // The type of the second script argument decides the form, because a function
                // there moves all later ones by one place. PlayAnim(s, 0, "idle", true, 1) fills a
                // to d; PlayAnim(s, f, 0, "idle", true, 1) fills a to e.
                if (const auto* func = a.TryGet<::lua::LuaFunction>()) {
                  m.PlayAnim(skeleton, *func, Arg<int>(b, "track index"), Arg<std::string>(c, "animation name"),
                             Arg<bool>(d, "loop"), Arg<float>(e, "time scale"));
                } else {
                  // Everything that is not a function lands here, nil included. PlayAnim(s, nil,
                  // 0, "idle", true, 1) therefore fails with an argument error instead of playing
                  // without a callback. `e` is not read in this form.
                  m.PlayAnim(skeleton, Arg<int>(a, "track index"), Arg<std::string>(b, "animation name"),
                             Arg<bool>(c, "loop"), Arg<float>(d, "time scale"));
                }
              })
      .Method("QueuePlayAni", &SkeletonAnimManager::QueuePlayAni)
      .Method("StopAnim", &SkeletonAnimManager::StopAnim);
  // Kept in a function of its own, as the tween classes share no types with the two managers
  // registered above.
  BindTweens(state);
}

}  // namespace Corvane
