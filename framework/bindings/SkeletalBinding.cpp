/*
 * Registers the two 2D skeletal animation runtimes as Lua classes. BindSkeletalClasses goes from
 * the animation sets to the armature component and then to the skeleton graphic, so what both
 * runtimes play from is bound first. Values cross to a script in one of three forms: a copy
 * (armature states, animation data), a shared pointer (sets, track entries) or a small handle that
 * looks its target up again on each use (events, the skeleton's animation state). A handle that
 * outlives its target resolves to null, and the bound methods test for that before they touch
 * anything.
 */
#include "framework/bindings/SkeletalBinding.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/bindings/ScriptArgs.h"
#include "platform/lua/Class.h"
#include "platform/skeletal2d/ArmatureComponent.h"
#include "platform/skeletal2d/Skeletal2dTypes.h"
#include "platform/skeletal2d/SkeletonGraphic.h"

namespace Corvane {
namespace {

using ::lua::Class;
using ::lua::LuaFunction;
using ::lua::LuaState;
using skeletal2d::AnimationSet;
using skeletal2d::TrackEntry;

// An event of the runtimes as scripts see it: resolved through its owner on every use (null once
// the owner is gone). Script listeners get what `Pass` makes of the event's arguments.
template <class Script, class... Args>
struct SkeletalEvent {
  // Finds the listener list at the moment of the call. The result is meant for one operation: a
  // stored pointer would skip the test that the owner still exists.
  std::function<skeletal2d::CallbackList<Args...>*()> resolve;
};

// Script and Args are deduced from `pass`, so its signature decides which handle type is
// registered: &Named gives NameEvent, &SharedEntry gives TrackEvent. A property that hands out an
// event has to return exactly that type, since the methods below are bound to it.
template <class Script, class... Args>
void BindEvent(LuaState& state, const char* name, Script (*pass)(Args...)) {
  using E = SkeletalEvent<Script, Args...>;
  Class<E>(state, name)
      // The listener's id for RemoveListener; 0 (nothing added) for nil or a gone owner.
      .Method("AddListener",
              [pass](const E& e, const LuaFunction& listener) -> std::uint64_t {
                auto* list = e.resolve();
                // The wrapped callback tests false when there is no function to call, so nil is
                // turned away below instead of being stored as a listener.
                auto call = binding::Callback<Script>(listener);
                if (list == nullptr || !call) return 0;
                // The stored listener owns copies of `call` and `pass`, because it runs after this
                // method has returned. `pass` turns the event's reference argument into a value
                // the script may keep: a TrackEntry& becomes a shared pointer, a const
                // std::string& a string of its own.
                return list->Add([call, pass](Args... args) { call(pass(args...)); });
              })
      .Method("RemoveListener",
              [](const E& e, std::uint64_t id) {
                // A gone owner gives false; otherwise the answer is the list's own.
                auto* list = e.resolve();
                return list != nullptr && list->Remove(id);
              })
      .Method("Clear",
              [](const E& e) {
                if (auto* list = e.resolve()) list->Clear();
              })
      .Property("listenerCount", [](const E& e) {
        // A gone owner counts as zero listeners, so the count alone can't tell an empty event from
        // a dead one.
        auto* list = e.resolve();
        return list != nullptr ? static_cast<int>(list->Size()) : 0;
      });
}

// Null stays null. shared_from_this needs an entry that a shared_ptr already owns and throws
// std::bad_weak_ptr otherwise, so the runtime must create its entries that way.
std::shared_ptr<TrackEntry> Shared(TrackEntry* entry) { return entry != nullptr ? entry->shared_from_this() : nullptr; }
// The `pass` of track events: the listener's argument shares ownership, so the entry stays valid
// for a script that keeps it after the callback ends.
std::shared_ptr<TrackEntry> SharedEntry(TrackEntry& entry) { return entry.shared_from_this(); }
// The `pass` of name events; returning by value makes the copy.
std::string Named(const std::string& name) { return name; }

using TrackEvent = SkeletalEvent<std::shared_ptr<TrackEntry>, TrackEntry&>;
using NameEvent = SkeletalEvent<std::string, const std::string&>;

// A track entry's event, held through the entry itself.
TrackEvent EntryEvent(const std::shared_ptr<TrackEntry>& entry, skeletal2d::CallbackList<TrackEntry&> TrackEntry::*event) {
  // The weak pointer means that holding an event does not keep its entry alive, and that a
  // listener stored in the entry can capture this handle without closing an ownership cycle.
  // `event` selects which of the entry's lists is meant.
  return {[weak = std::weak_ptr<TrackEntry>(entry), event]() -> skeletal2d::CallbackList<TrackEntry&>* {
    const auto e = weak.lock();
    return e ? &((*e).*event) : nullptr;
  }};
}

void BindAnimationSets(LuaState& state) {
  using skeletal2d::AnimationData;
  Class<AnimationData>(state, "AnimationData")
      .Property("name", &AnimationData::name)
      .Property("duration", &AnimationData::duration);
  Class<AnimationSet>(state, "AnimationSet")
      .Base<engine::Asset>()
      .Static("Load", [](std::string_view path) { return skeletal2d::LoadAnimationSet(path); })
      .Property("animations", [](const AnimationSet& s) { return s.Animations(); })
      .Method("Find", [](const AnimationSet& s, std::string_view name) -> std::optional<AnimationData> {
        // The row is copied, so the script's value does not depend on the set staying loaded. An
        // unknown name gives an empty optional.
        const AnimationData* found = s.Find(name);
        return found != nullptr ? std::optional(*found) : std::nullopt;
      });
}

void BindArmature(LuaState& state) {
  using skeletal2d::ArmatureAnimationState;
  using skeletal2d::ArmatureComponent;
  ::lua::RegisterEnum(state, "AnimationFadeOutMode", {{"None", 0}, {"SameLayerAndGroup", 1}, {"All", 2}});
  // Getters without setters: a script can read a state but not assign to it, since an assignment
  // would reach no further than the script's own copy.
  Class<ArmatureAnimationState>(state, "ArmatureAnimationState")
      .Property("name", [](const ArmatureAnimationState& s) { return s.name; })
      .Property("duration", [](const ArmatureAnimationState& s) { return s.duration; })
      .Property("layer", [](const ArmatureAnimationState& s) { return s.layer; })
      .Property("group", [](const ArmatureAnimationState& s) { return s.group; })
      .Property("playTimes", [](const ArmatureAnimationState& s) { return s.playTimes; })
      .Property("currentTime", [](const ArmatureAnimationState& s) { return s.currentTime; })
      .Property("currentPlayTimes", [](const ArmatureAnimationState& s) { return s.currentPlayTimes; })
      .Property("weight", [](const ArmatureAnimationState& s) { return s.weight; })
      .Property("fadingOut", [](const ArmatureAnimationState& s) { return s.fadingOut; })
      .Property("completed", [](const ArmatureAnimationState& s) { return s.completed; })
      .Property("isPlaying", &ArmatureAnimationState::IsPlaying);
  BindEvent(state, "ArmatureEvent", &Named);

  // States cross as copies of the moment: the component drops its states as they fade out.
  const auto copy = [](const ArmatureAnimationState* s) {
    // A null state becomes an empty optional. Otherwise the whole struct is copied, so currentTime
    // and weight keep the values they had at the call; to follow a running animation a script has
    // to read the state again.
    return s != nullptr ? std::optional(*s) : std::nullopt;
  };
  Class<ArmatureComponent>(state, "ArmatureComponent")
      .Base<engine::Behaviour>()
      .Property("animations", [](const ArmatureComponent& a) { return a.Animations(); },
                [](ArmatureComponent& a, std::shared_ptr<const AnimationSet> set) { a.SetAnimations(std::move(set)); })
      .Method("FadeIn",
              [copy](ArmatureComponent& a, std::string_view name, std::optional<float> fadeInTime,
                     std::optional<int> playTimes, std::optional<int> layer, std::optional<std::string> group,
                     std::optional<skeletal2d::AnimationFadeOutMode> mode) {
                // Omitted arguments get fixed fallbacks: FadeIn("walk", nil, 2) reaches the
                // component with fade time -1, play count 2, layer 0 and SameLayerAndGroup. The -1
                // is passed through as it is; its meaning belongs to the component.
                return copy(a.FadeIn(name, fadeInTime.value_or(-1.0f), playTimes.value_or(-1), layer.value_or(0),
                                     group.value_or(""),
                                     mode.value_or(skeletal2d::AnimationFadeOutMode::SameLayerAndGroup)));
              })
      .Method("Play",
              [copy](ArmatureComponent& a, std::string_view name, std::optional<int> playTimes) {
                return copy(a.Play(name, playTimes.value_or(-1)));
              })
      .Method("Stop", &ArmatureComponent::Stop)
      .Method("StopAll", &ArmatureComponent::StopAll)
      .Method("Advance", &ArmatureComponent::Advance)
      .Property("isPlaying", &ArmatureComponent::IsPlaying)
      .Property("lastAnimationName", [](const ArmatureComponent& a) { return a.LastAnimationName(); })
      .Property("lastAnimationState", [copy](const ArmatureComponent& a) { return copy(a.LastAnimationState()); })
      .Property("states",
                [](const ArmatureComponent& a) {
                  // A snapshot in the component's order. It is empty when there are no states, and
                  // it does not follow later fades.
                  std::vector<ArmatureAnimationState> states;
                  for (const auto& s : a.States()) states.push_back(*s);
                  return states;
                })
      .Property("complete",
                [](ArmatureComponent& a) {
                  // The lambda runs when the event is used, not when the property is read. It
                  // holds an engine::Ref to the component and tests it before taking the member's
                  // address.
                  return NameEvent{[owner = engine::Ref<ArmatureComponent>(&a)]() {
                    return owner ? &(*owner).complete : nullptr;
                  }};
                })
      .Property("timeScale", &ArmatureComponent::timeScale)
      .Property("defaultFadeInTime", &ArmatureComponent::defaultFadeInTime);
}

// The animation state of a skeleton graphic, through the graphic.
struct SkeletonAnimationState {
  // The handle keeps the graphic and not the state, so one test of this reference decides whether
  // the state may be touched.
  engine::Ref<skeletal2d::SkeletonGraphic> owner;
  [[nodiscard]] skeletal2d::AnimationState* Get() const { return owner ? &(*owner).GetAnimationState() : nullptr; }
};

void BindSkeleton(LuaState& state) {
  // One class serves `start` and `complete` of both TrackEntry and AnimationState, because
  // EntryEvent and stateEvent return the same TrackEvent type.
  BindEvent(state, "TrackEntryEvent", &SharedEntry);
  Class<TrackEntry>(state, "TrackEntry")
      .Property("trackIndex", &TrackEntry::TrackIndex)
      .Property("animation", [](const TrackEntry& e) { return e.Animation(); })
      .Property("animationEnd", &TrackEntry::AnimationEnd)
      .Property("loop", &TrackEntry::Loop)
      .Property("trackTime", &TrackEntry::TrackTime)
      .Property("delay", &TrackEntry::Delay)
      .Property("started", &TrackEntry::Started)
      .Property("isComplete", &TrackEntry::IsComplete)
      .Property("timeScale", &TrackEntry::timeScale)
      .Property("start", [](TrackEntry& e) { return EntryEvent(e.shared_from_this(), &TrackEntry::start); })
      .Property("complete", [](TrackEntry& e) { return EntryEvent(e.shared_from_this(), &TrackEntry::complete); });

  using S = SkeletonAnimationState;
  // Makes the getter for one event of the state. The outer lambda fixes which member is meant; the
  // inner one keeps its own copy of the handle and walks from graphic to state to list on each
  // use. After the graphic is destroyed, AddListener on such an event therefore returns 0.
  const auto stateEvent = [](skeletal2d::CallbackList<TrackEntry&> skeletal2d::AnimationState::*event) {
    return [event](const S& s) {
      return TrackEvent{[s, event]() -> skeletal2d::CallbackList<TrackEntry&>* {
        auto* state = s.Get();
        return state != nullptr ? &(state->*event) : nullptr;
      }};
    };
  };
  Class<S>(state, "AnimationState")
      .Method("SetAnimation",
              [](const S& s, int track, std::string_view name, bool loop) {
                auto* state = s.Get();
                // The entry is handed over as a shared owner, so the script can go on to set its
                // timeScale or listen to its events.
                return state != nullptr ? Shared(state->SetAnimation(track, name, loop)) : nullptr;
              })
      .Method("AddAnimation",
              [](const S& s, int track, std::string_view name, bool loop, std::optional<float> delay) {
                auto* state = s.Get();
                // An omitted delay is passed as 0.
                return state != nullptr ? Shared(state->AddAnimation(track, name, loop, delay.value_or(0.0f))) : nullptr;
              })
      .Method("GetCurrent",
              [](const S& s, int track) {
                auto* state = s.Get();
                return state != nullptr ? Shared(state->GetCurrent(track)) : nullptr;
              })
      .Method("ClearTrack",
              [](const S& s, int track) {
                if (auto* state = s.Get()) state->ClearTrack(track);
              })
      .Method("ClearTracks",
              [](const S& s) {
                if (auto* state = s.Get()) state->ClearTracks();
              })
      .Method("Update",
              [](const S& s, float seconds) {
                if (auto* state = s.Get()) state->Update(seconds);
              })
      .Property(
          "timeScale",
          [](const S& s) {
            // With the graphic gone this reads 0, not nil, as the getter returns a plain float.
            // The setter drops the value in that case.
            auto* state = s.Get();
            return state != nullptr ? state->timeScale : 0.0f;
          },
          [](const S& s, float scale) {
            if (auto* state = s.Get()) state->timeScale = scale;
          })
      .Property("start", stateEvent(&skeletal2d::AnimationState::start))
      .Property("complete", stateEvent(&skeletal2d::AnimationState::complete));

  using skeletal2d::SkeletonGraphic;
  // Reading `AnimationState` makes a new handle each time; handles taken from the same graphic
  // reach the same state.
  Class<SkeletonGraphic>(state, "SkeletonGraphic")
      .Base<ui::Graphic>()
      .Property("skeletonData", [](const SkeletonGraphic& g) { return g.SkeletonData(); },
                [](SkeletonGraphic& g, std::shared_ptr<const AnimationSet> data) { g.SetSkeletonData(std::move(data)); })
      .Property("AnimationState", [](SkeletonGraphic& g) { return S{engine::Ref<SkeletonGraphic>(&g)}; })
      .Method("Clear", &SkeletonGraphic::Clear)
      .Property("timeScale", &SkeletonGraphic::timeScale);
}

}  // namespace

void BindSkeletalClasses(LuaState& state) {
  skeletal2d::RegisterComponentTypes();
  // Bound ahead of the other two because the armature's `animations` and the graphic's
  // `skeletonData` take and return an AnimationSet.
  BindAnimationSets(state);
  BindArmature(state);
  BindSkeleton(state);
}

}  // namespace Corvane
