/*
 * Builds one node per track with its clips' behaviours and mixer, then drives them as the playhead
 * moves. Two flags per clip carry the state between calls: inside says where the last evaluation
 * found the playhead, playing says whether the clip was last played or paused. Evaluate updates
 * the first and brings the second in line through SetPlaying, while pausing and resuming change
 * only the second. Hooks run through Call, and the interruption predicate is asked after them.
 */
#include "platform/timeline/TimelineGraph.h"

#include <algorithm>
#include <exception>
#include <numeric>

#include <spdlog/spdlog.h>

namespace timeline::detail {

// Also wraps the factories during construction: one that throws leaves its behaviour or mixer
// null, and the rest of the graph is still built.
template <class F>
void TimelineGraph::Call(const TrackNode& track, const char* hook, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    spdlog::error("timeline track \"{}\": {} failed: {}", track.track->GetName(), hook, e.what());
  } catch (...) {
    spdlog::error("timeline track \"{}\": {} failed", track.track->GetName(), hook);
  }
}

TimelineGraph::TimelineGraph(const TimelineAsset& asset, const GraphContext& context) {
  tracks_.reserve(asset.Tracks().size());
  for (const auto& track : asset.Tracks()) {
    TrackNode& node = tracks_.emplace_back();
    node.track = track.get();
    for (const TimelineClip& clip : track->Clips()) {
      ClipNode& clipNode = node.clips.emplace_back();
      // Points into the track's own clip storage, so the timeline must outlive the graph. Clips
      // added later are not seen until a new graph is built.
      clipNode.clip = &clip;
      if (clip.asset) Call(node, "CreateBehaviour", [&] { clipNode.behaviour = clip.asset->CreateBehaviour(context); });
    }
    Call(node, "CreateMixer", [&] { node.mixer = track->CreateMixer(context); });
    SetBlends(node);
    // Same order and size as the clips, because Evaluate pairs the two by index. A clip without a
    // behaviour is listed too, so the mixer still sees its weight.
    for (const ClipNode& clipNode : node.clips) node.inputs.push_back({clipNode.clip, clipNode.behaviour.get(), 0.0f});
  }
}

void TimelineGraph::SetBlends(TrackNode& track) {
  // Overlapping neighbours cross-fade over their overlap.
  std::vector<std::size_t> order(track.clips.size());
  // Sorts indices instead of nodes: clips may be created out of time order, and the nodes must
  // stay aligned with the mixer inputs.
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return track.clips[a].clip->start < track.clips[b].clip->start; });
  for (std::size_t i = 1; i < order.size(); ++i) {
    ClipNode& before = track.clips[order[i - 1]];
    ClipNode& after = track.clips[order[i]];
    // Clips at 0-4 and 3-6 overlap by min(4, 6) - 3 = 1 second, the fade-out of the first and the
    // fade-in of the second. Clips that only touch give 0 and do not fade.
    const double overlap = std::min(before.clip->End(), after.clip->End()) - after.clip->start;
    if (overlap <= 0.0) continue;
    before.blendOut = std::max(before.blendOut, overlap);
    after.blendIn = overlap;
  }
}

// With clips at 0-4 and 3-6, time 3.25 gives the first (4 - 3.25) / 1 = 0.75 and the second 0.25,
// so the pair sums to 1. Where both ramps of one clip apply, the lower wins.
float TimelineGraph::WeightAt(const ClipNode& node, double time) noexcept {
  double weight = 1.0;
  const double intoClip = time - node.clip->start;
  const double toEnd = node.clip->End() - time;
  if (node.blendIn > 0.0 && intoClip < node.blendIn) weight = intoClip / node.blendIn;
  if (node.blendOut > 0.0 && toEnd < node.blendOut) weight = std::min(weight, toEnd / node.blendOut);
  return static_cast<float>(std::clamp(weight, 0.0, 1.0));
}

// Within a track the clips come before the mixer. After an interruption the remaining behaviours
// do not get the hook.
bool TimelineGraph::Broadcast(void (PlayableBehaviour::*hook)(), const char* name, const Interrupted& interrupted) {
  for (TrackNode& track : tracks_) {
    for (ClipNode& clip : track.clips) {
      if (!clip.behaviour) continue;
      Call(track, name, [&] { (clip.behaviour.get()->*hook)(); });
      if (interrupted()) return false;
    }
    if (track.mixer) {
      Call(track, name, [&] { (track.mixer.get()->*hook)(); });
      if (interrupted()) return false;
    }
  }
  return true;
}

bool TimelineGraph::SetPlaying(const TrackNode& track, ClipNode& clip, bool playing, const Interrupted& interrupted) {
  clip.playing = playing;  // before the hook: a nested stop must not pause it twice
  // The flag above flips even without a behaviour, so IsPlaying also holds for clips whose asset
  // made none.
  if (clip.behaviour) {
    if (playing) {
      Call(track, "OnBehaviourPlay", [&] { clip.behaviour->OnBehaviourPlay(); });
    } else {
      Call(track, "OnBehaviourPause", [&] { clip.behaviour->OnBehaviourPause(); });
    }
  }
  return !interrupted();
}

void TimelineGraph::Start(const Interrupted& interrupted) { Broadcast(&PlayableBehaviour::OnGraphStart, "OnGraphStart", interrupted); }

void TimelineGraph::Stop(const Interrupted& interrupted) {
  // On a paused director no clip is playing, so this only forgets the playhead and OnGraphStop
  // follows directly.
  if (!LeaveClips(interrupted)) return;
  Broadcast(&PlayableBehaviour::OnGraphStop, "OnGraphStop", interrupted);
}

// Leaves inside untouched, which is how PlayClips later knows what to resume.
bool TimelineGraph::PauseClips(const Interrupted& interrupted) {
  for (TrackNode& track : tracks_)
    for (ClipNode& clip : track.clips)
      if (clip.playing && !SetPlaying(track, clip, false, interrupted)) return false;
  return true;
}

void TimelineGraph::PlayClips(const Interrupted& interrupted) {
  for (TrackNode& track : tracks_)
    for (ClipNode& clip : track.clips)
      if (clip.inside && !clip.playing && !SetPlaying(track, clip, true, interrupted)) return;
}

bool TimelineGraph::LeaveClips(const Interrupted& interrupted) {
  // Cleared for all clips before the first pause hook, so the playhead is forgotten even if that
  // hook interrupts.
  for (TrackNode& track : tracks_)
    for (ClipNode& clip : track.clips) clip.inside = false;
  return PauseClips(interrupted);
}

void TimelineGraph::Evaluate(double time, double duration, float deltaTime, bool playing, const BindingOf& bindingOf,
                             const Interrupted& interrupted) {
  for (TrackNode& track : tracks_) {
    for (std::size_t i = 0; i < track.clips.size(); ++i) {
      ClipNode& clip = track.clips[i];
      const double end = clip.clip->End();
      // The last frame of a timeline belongs to the clips that end there.
      clip.inside = clip.clip->start <= time && (time < end || (time == end && time >= duration));
      track.inputs[i].weight = clip.inside ? WeightAt(clip, time) : 0.0f;
    }
    // Pauses come before plays, so at a cut the outgoing clip has let go of the bound object
    // before the incoming one takes it.
    for (ClipNode& clip : track.clips)
      if (clip.playing && !clip.inside && !SetPlaying(track, clip, false, interrupted)) return;
    // When not playing, inside is still updated, so a paused director that is moved and evaluated
    // resumes the clips at the new time.
    if (playing)
      for (ClipNode& clip : track.clips)
        if (clip.inside && !clip.playing && !SetPlaying(track, clip, true, interrupted)) return;

    FrameData frame;
    frame.deltaTime = deltaTime;
    for (std::size_t i = 0; i < track.clips.size(); ++i) {
      ClipNode& clip = track.clips[i];
      if (!clip.inside || !clip.behaviour) continue;
      // For a clip at 3-6, time 3.25 gives local time 0.25.
      frame.localTime = time - clip.clip->start;
      frame.duration = clip.clip->duration;
      frame.weight = track.inputs[i].weight;
      engine::Object* binding = bindingOf(*track.track);
      Call(track, "ProcessFrame", [&] { clip.behaviour->ProcessFrame(frame, binding); });
      if (interrupted()) return;
    }
    // Runs after the track's clips, so it can blend what they produced this frame; inputs is
    // filled only here and stays empty for them.
    if (track.mixer) {
      frame.localTime = time;
      frame.duration = duration;
      frame.weight = 1.0f;
      frame.inputs = track.inputs;
      engine::Object* binding = bindingOf(*track.track);
      Call(track, "ProcessFrame", [&] { track.mixer->ProcessFrame(frame, binding); });
      if (interrupted()) return;
    }
  }
}

const TimelineGraph::ClipNode* TimelineGraph::Find(const TimelineClip& clip) const noexcept {
  // Matches by address, so a copy of a clip is not found.
  for (const TrackNode& track : tracks_)
    for (const ClipNode& node : track.clips)
      if (node.clip == &clip) return &node;
  return nullptr;
}

PlayableBehaviour* TimelineGraph::BehaviourOf(const TimelineClip& clip) const noexcept {
  const ClipNode* node = Find(clip);
  return node ? node->behaviour.get() : nullptr;
}

PlayableBehaviour* TimelineGraph::MixerOf(const TrackAsset& track) const noexcept {
  for (const TrackNode& node : tracks_)
    if (node.track == &track) return node.mixer.get();
  return nullptr;
}

bool TimelineGraph::IsPlaying(const TimelineClip& clip) const noexcept {
  const ClipNode* node = Find(clip);
  return node && node->playing;
}

}  // namespace timeline::detail
