/*
 * Turns play calls and frame ticks into hook runs on a graph that is built on first need. Play,
 * Pause and Stop set the state and bump transitions_ before hooks run, then give the graph a
 * predicate that compares that count, so a hook that changes the state cuts short the run it was
 * called from. Update moves the time, applies the wrap mode and evaluates.
 */
#include "platform/timeline/TimelineDirector.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/timeline/TimelineGraph.h"

namespace timeline {

namespace {

// Counts the graph's hooks in progress on a director.
class HookScope {
 public:
  // A count rather than a flag, because a hook may call Stop or Evaluate and open a nested scope;
  // the outer run must still count as in progress when the inner one ends.
  explicit HookScope(int& depth) noexcept : depth_(depth) { ++depth_; }
  HookScope(const HookScope&) = delete;
  HookScope& operator=(const HookScope&) = delete;
  ~HookScope() { --depth_; }

 private:
  int& depth_;
};

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares
// TimelineGraph, and unique_ptr needs the full type to delete it.
TimelineDirector::TimelineDirector() = default;
TimelineDirector::~TimelineDirector() = default;

auto TimelineDirector::InterruptedAfterNow() const {
  // Take it after the caller's own increment of transitions_, or it reports an interruption at
  // once. Comparing the count also catches a stop followed by a new play, which leaves state_
  // unchanged.
  return [this, at = transitions_] { return transitions_ != at; };
}

void TimelineDirector::SetPlayableAsset(std::shared_ptr<TimelineAsset> asset) {
  // Dropping the graph here would destroy the behaviour whose hook is still running.
  if (hookDepth_ > 0) {
    spdlog::error("timeline director \"{}\": the timeline cannot change inside its own hooks", GetGameObject()->GetName());
    return;
  }
  // Runs while the old graph exists, so its behaviours get their pause and stop hooks before they
  // are destroyed.
  Stop();
  graph_.reset();
  asset_ = std::move(asset);
  std::erase_if(bindings_, [&](const auto& entry) {
    if (!asset_) return true;
    const auto& tracks = asset_->Tracks();
    return std::none_of(tracks.begin(), tracks.end(), [&](const auto& t) { return t.get() == entry.first; });
  });
}

void TimelineDirector::EnsureGraph() {
  if (graph_ || !asset_) return;
  // Building runs the clip assets' and tracks' factory code, which counts as a hook too.
  HookScope scope(hookDepth_);
  graph_ = std::make_unique<detail::TimelineGraph>(*asset_, GraphContext{GetGameObject(), this});
}

void TimelineDirector::Play() {
  if (!asset_) {
    spdlog::warn("timeline director \"{}\" has no timeline to play", GetGameObject()->GetName());
    return;
  }
  if (state_ == PlayState::Playing) return;
  EnsureGraph();
  const PlayState before = state_;
  state_ = PlayState::Playing;
  ++transitions_;
  const auto interrupted = InterruptedAfterNow();
  HookScope scope(hookDepth_);
  if (before == PlayState::Paused) {
    // Resuming does not evaluate; the clips marked inside by the last evaluation are played and
    // time goes on from the next Update.
    graph_->PlayClips(interrupted);
    return;
  }
  // Makes Update skip this frame, so the evaluation at the start time is not followed by a time
  // step in the same frame.
  playFrame_ = engine::Time::FrameCount();
  graph_->Start(interrupted);
  if (!interrupted()) EvaluateGraph(0.0f);
}

void TimelineDirector::Pause() {
  if (state_ != PlayState::Playing) return;
  state_ = PlayState::Paused;
  ++transitions_;
  HookScope scope(hookDepth_);
  graph_->PauseClips(InterruptedAfterNow());
}

void TimelineDirector::Stop() {
  if (state_ == PlayState::Stopped) return;
  state_ = PlayState::Stopped;
  ++transitions_;
  // Reset before the hooks, so they already see time 0 and the stopped state.
  time_ = 0.0;
  HookScope scope(hookDepth_);
  graph_->Stop(InterruptedAfterNow());
}

void TimelineDirector::Evaluate() {
  EnsureGraph();
  if (graph_) EvaluateGraph(0.0f);
}

void TimelineDirector::SetTime(double seconds) noexcept { time_ = std::max(0.0, seconds); }

void TimelineDirector::EvaluateGraph(float deltaTime) {
  HookScope scope(hookDepth_);
  graph_->Evaluate(
      time_, Duration(), deltaTime, state_ == PlayState::Playing,
      [this](const TrackAsset& track) { return GetGenericBinding(&track); }, InterruptedAfterNow());
}

void TimelineDirector::Update() {
  if (state_ != PlayState::Playing || playFrame_ == engine::Time::FrameCount()) return;
  const float dt = updateMode_ == DirectorUpdateMode::GameTime ? engine::Time::DeltaTime() : engine::Time::UnscaledDeltaTime();
  const double duration = Duration();
  time_ += dt;
  if (time_ < duration) {
    EvaluateGraph(dt);
    return;
  }
  switch (wrapMode_) {
    case DirectorWrapMode::Hold:
      // Pulled back every frame, which keeps the clips that end at the duration inside.
      time_ = duration;
      EvaluateGraph(dt);
      break;
    case DirectorWrapMode::Loop: {
      const auto interrupted = InterruptedAfterNow();
      {
        HookScope scope(hookDepth_);
        // Even a clip spanning the whole timeline is paused here and played again by the
        // evaluation below. If a hook changes the state, the wrapped frame is not evaluated.
        if (!graph_->LeaveClips(interrupted)) return;
      }
      // Keeps the overshoot: with duration 4, time 3.9 and a step of 0.3, 4.2 wraps to 0.2. The
      // zero check avoids fmod by 0, which gives NaN.
      time_ = duration > 0.0 ? std::fmod(time_, duration) : 0.0;
      EvaluateGraph(dt);
      break;
    }
    case DirectorWrapMode::None: {
      time_ = duration;
      // Taken before the evaluation, so a hook that stops and replays the director is noticed and
      // the new play is not stopped.
      const auto interrupted = InterruptedAfterNow();
      EvaluateGraph(dt);
      if (!interrupted()) Stop();
      break;
    }
  }
}

void TimelineDirector::OnDisable() { Stop(); }

engine::Object* TimelineDirector::GetGenericBinding(const TrackAsset* track) const {
  const auto it = bindings_.find(track);
  return it == bindings_.end() ? nullptr : it->second.Get();
}

void TimelineDirector::SetGenericBinding(const TrackAsset* track, engine::Object* object) {
  if (!track) return;
  if (!object) {
    bindings_.erase(track);
    return;
  }
  if (!track->AcceptsBinding(*object))
    spdlog::warn("timeline director \"{}\": track \"{}\" is bound to {} \"{}\", not the kind it declares",
                 GetGameObject()->GetName(), track->GetName(), object->TypeName(), object->GetName());
  bindings_.insert_or_assign(track, engine::Ref<engine::Object>(object));
}

engine::Object* TimelineDirector::GetReferenceValue(std::string_view name) const {
  const auto it = references_.find(name);
  return it == references_.end() ? nullptr : it->second.Get();
}

void TimelineDirector::SetReferenceValue(std::string name, engine::Object* object) {
  // Unlike SetGenericBinding, a null object does not erase the entry; ClearReferenceValue does.
  references_.insert_or_assign(std::move(name), engine::Ref<engine::Object>(object));
}

void TimelineDirector::ClearReferenceValue(std::string_view name) {
  if (const auto it = references_.find(name); it != references_.end()) references_.erase(it);
}

PlayableBehaviour* TimelineDirector::BehaviourOf(const TimelineClip& clip) const noexcept {
  return graph_ ? graph_->BehaviourOf(clip) : nullptr;
}

PlayableBehaviour* TimelineDirector::MixerOf(const TrackAsset& track) const noexcept {
  return graph_ ? graph_->MixerOf(track) : nullptr;
}

bool TimelineDirector::IsClipPlaying(const TimelineClip& clip) const noexcept {
  return graph_ && graph_->IsPlaying(clip);
}

void TimelineDirector::ReadProperties(const engine::PropertyMap& p) {
  // Clamping keeps the cast within the enum: 7 becomes None, -1 becomes Hold.
  wrapMode_ = static_cast<DirectorWrapMode>(std::clamp(p.GetInt("wrapMode", static_cast<int>(wrapMode_)), 0, 2));
  updateMode_ =
      static_cast<DirectorUpdateMode>(std::clamp(p.GetInt("timeUpdateMode", static_cast<int>(updateMode_)), 0, 1));
  if (const std::string path = p.GetString("playableAsset"); !path.empty()) {
    auto asset = engine::Resources::Load<TimelineAsset>(path);
    if (!asset) spdlog::error("timeline director: no timeline at \"{}\"", path);
    // A path that fails to load leaves the director without a timeline; an empty path keeps the
    // current one.
    asset_ = std::move(asset);
  }
}

}  // namespace timeline
