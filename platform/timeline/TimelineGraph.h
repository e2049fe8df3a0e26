#pragma once
// Director-internal: the behaviours built from one timeline and the playhead's state in each clip.
// Every operation stops early when `interrupted` reports that a hook changed the director's play
// state (a behaviour stopping or pausing its own director from a hook).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/timeline/PlayableBehaviour.h"
#include "platform/timeline/TimelineAsset.h"

namespace timeline::detail {

class TimelineGraph {
 public:
  using Interrupted = std::function<bool()>;
  using BindingOf = std::function<engine::Object*(const TrackAsset&)>;

  TimelineGraph(const TimelineAsset& asset, const GraphContext& context);

  // OnGraphStart to every behaviour and mixer, in track order.
  void Start(const Interrupted& interrupted);
  // Pauses the playing clips, then OnGraphStop to every behaviour and mixer; forgets the playhead.
  void Stop(const Interrupted& interrupted);
  // OnBehaviourPause to every playing clip. False when a hook interrupted.
  bool PauseClips(const Interrupted& interrupted);
  // OnBehaviourPlay to every clip the playhead is inside.
  void PlayClips(const Interrupted& interrupted);
  // The playhead left every clip (a loop wrapped): playing clips are paused. False when a hook
  // interrupted.
  bool LeaveClips(const Interrupted& interrupted);
  // Moves the playhead to `time`, track by track: clips it left are paused, clips it entered are
  // played (only when `playing`), clips it is inside get their frame step, then the track's mixer.
  void Evaluate(double time, double duration, float deltaTime, bool playing, const BindingOf& bindingOf,
                const Interrupted& interrupted);

  [[nodiscard]] PlayableBehaviour* BehaviourOf(const TimelineClip& clip) const noexcept;
  [[nodiscard]] PlayableBehaviour* MixerOf(const TrackAsset& track) const noexcept;
  [[nodiscard]] bool IsPlaying(const TimelineClip& clip) const noexcept;

 private:
  struct ClipNode {
    const TimelineClip* clip = nullptr;
    std::unique_ptr<PlayableBehaviour> behaviour;
    double blendIn = 0.0;   // overlap with the clip before it
    double blendOut = 0.0;  // overlap with the clip after it
    bool inside = false;
    bool playing = false;
  };
  struct TrackNode {
    const TrackAsset* track = nullptr;
    std::vector<ClipNode> clips;
    std::unique_ptr<PlayableBehaviour> mixer;
    std::vector<MixerInput> inputs;
  };

  template <class F>
  static void Call(const TrackNode& track, const char* hook, F&& f);
  // Calls `hook` on every behaviour and mixer in track order; false when a hook interrupted.
  bool Broadcast(void (PlayableBehaviour::*hook)(), const char* name, const Interrupted& interrupted);
  static bool SetPlaying(const TrackNode& track, ClipNode& clip, bool playing, const Interrupted& interrupted);
  [[nodiscard]] static float WeightAt(const ClipNode& node, double time) noexcept;
  static void SetBlends(TrackNode& track);
  [[nodiscard]] const ClipNode* Find(const TimelineClip& clip) const noexcept;

  std::vector<TrackNode> tracks_;
};

}  // namespace timeline::detail
