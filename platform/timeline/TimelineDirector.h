#pragma once
// Plays a timeline on the objects of its scene: a behaviour component on the object that owns the
// timeline's graph, holding the bindings of the timeline's tracks to scene objects and the exposed
// references its clips name. Main thread only.
//
// Play state and hooks (see PlayableBehaviour.h):
//   Play()    stopped: builds the graph when it has none, OnGraphStart to every behaviour, then
//             evaluates at the current time at once (clips entered get OnBehaviourPlay, then their
//             frame step, deltaTime 0). Paused: OnBehaviourPlay to the clips the playhead is in; the
//             next frame goes on from there.
//   Pause()   OnBehaviourPause to the playing clips; time stays.
//   Stop()    OnBehaviourPause to the playing clips, then OnGraphStop to every behaviour; time back
//             to 0. The graph is kept (its behaviours live on), so a later Play starts it again.
//   Evaluate() evaluates at the current time with deltaTime 0, building the graph if needed; when
//             the director is not playing no clip is played or paused, clips get only frame steps.
//   SetTime() moves the playhead; the next evaluation applies it.
// While playing, the director advances and evaluates once per frame in its Update (not in the frame
// Play was called in), by the scaled or unscaled frame time. At the end of the timeline:
//   Hold  time stays at the duration; the clips ending there keep their frame steps until stopped
//   Loop  the playing clips are paused, time wraps around and the clips there are played again
//   None  the last frame is evaluated, then the director stops
// A hook that changes the play state (a behaviour stopping its director) ends the evaluation in
// progress. Disabling or destroying the director stops it. A graph lives until the director is
// destroyed or given another timeline.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/timeline/ExposedReference.h"
#include "platform/timeline/TimelineAsset.h"

namespace timeline {

namespace detail {
class TimelineGraph;
}

enum class PlayState : std::uint8_t { Stopped, Playing, Paused };
enum class DirectorWrapMode : std::uint8_t { Hold, Loop, None };
enum class DirectorUpdateMode : std::uint8_t { GameTime, UnscaledGameTime };

class TimelineDirector : public engine::Behaviour, public ExposedPropertyResolver {
 public:
  TimelineDirector();
  ~TimelineDirector() override;

  [[nodiscard]] const std::shared_ptr<TimelineAsset>& PlayableAsset() const noexcept { return asset_; }
  // Stops the director and drops its graph; bindings of tracks the new timeline lacks are dropped.
  // Refused (logged) from inside one of this director's own hooks.
  void SetPlayableAsset(std::shared_ptr<TimelineAsset> asset);

  void Play();
  void Pause();
  void Stop();
  void Evaluate();
  [[nodiscard]] PlayState State() const noexcept { return state_; }

  // Seconds on the timeline.
  [[nodiscard]] double Time() const noexcept { return time_; }
  // Negative values are taken as 0.
  void SetTime(double seconds) noexcept;
  [[nodiscard]] double Duration() const noexcept { return asset_ ? asset_->Duration() : 0.0; }
  [[nodiscard]] DirectorWrapMode WrapMode() const noexcept { return wrapMode_; }
  void SetWrapMode(DirectorWrapMode mode) noexcept { wrapMode_ = mode; }
  [[nodiscard]] DirectorUpdateMode UpdateMode() const noexcept { return updateMode_; }
  void SetUpdateMode(DirectorUpdateMode mode) noexcept { updateMode_ = mode; }

  // The object bound to a track's output; null when unbound or destroyed.
  [[nodiscard]] engine::Object* GetGenericBinding(const TrackAsset* track) const;
  // Binds (null: unbinds). An object of another kind than the track declares is bound with a
  // warning.
  void SetGenericBinding(const TrackAsset* track, engine::Object* object);
  void ClearGenericBinding(const TrackAsset* track) { SetGenericBinding(track, nullptr); }

  [[nodiscard]] engine::Object* GetReferenceValue(std::string_view name) const override;
  void SetReferenceValue(std::string name, engine::Object* object);
  void ClearReferenceValue(std::string_view name);

  // The graph's behaviour of a clip, or a track's mixer; null without a graph or behaviour.
  [[nodiscard]] PlayableBehaviour* BehaviourOf(const TimelineClip& clip) const noexcept;
  [[nodiscard]] PlayableBehaviour* MixerOf(const TrackAsset& track) const noexcept;
  // The clip got OnBehaviourPlay and has not been paused since.
  [[nodiscard]] bool IsClipPlaying(const TimelineClip& clip) const noexcept;

  // "wrapMode" (0 hold, 1 loop, 2 none), "timeUpdateMode" (0 game time, 1 unscaled),
  // "playableAsset" (built-in resource path of a timeline).
  void ReadProperties(const engine::PropertyMap& properties) override;

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  void EnsureGraph();
  // One evaluation at the current time; the bindings are read track by track as it goes.
  void EvaluateGraph(float deltaTime);
  // A predicate that turns true once the play state changes after this call.
  [[nodiscard]] auto InterruptedAfterNow() const;

  std::shared_ptr<TimelineAsset> asset_;
  std::unique_ptr<detail::TimelineGraph> graph_;
  std::map<const TrackAsset*, engine::Ref<engine::Object>> bindings_;
  std::map<std::string, engine::Ref<engine::Object>, std::less<>> references_;
  double time_ = 0.0;
  DirectorWrapMode wrapMode_ = DirectorWrapMode::Hold;
  DirectorUpdateMode updateMode_ = DirectorUpdateMode::GameTime;
  PlayState state_ = PlayState::Stopped;
  std::uint32_t transitions_ = 0;  // counts play-state changes, so hooks that change it are seen
  std::int64_t playFrame_ = -1;    // frame in which Play started the graph
  int hookDepth_ = 0;              // >0 while the graph runs hooks
};

}  // namespace timeline
