#pragma once
// The behaviour a clip asset creates when a director builds its timeline's graph, and what the
// graph hands it. Hooks, all on the main thread, called by the director (see TimelineDirector.h for
// when each one fires):
//   OnGraphStart    the graph starts playing (every clip behaviour and mixer of the timeline)
//   OnGraphStop     the graph stops playing (every clip behaviour and mixer)
//   OnBehaviourPlay the playhead enters the clip while the director plays, or a paused director
//                   resumes inside it (clip behaviours only)
//   OnBehaviourPause the playhead leaves a playing clip, or the director pauses or stops inside it
//                   (clip behaviours only)
//   ProcessFrame    every evaluated frame while the playhead is inside the clip (clip behaviours),
//                   or every evaluated frame (mixers), with the track's binding (may be null)
// A hook that throws is logged with its track's name; the others still run.
#include <span>

namespace engine {
class Object;
class GameObject;
}  // namespace engine

namespace timeline {

class PlayableBehaviour;
struct TimelineClip;
class TimelineDirector;

// One clip as its track's mixer sees it.
struct MixerInput {
  const TimelineClip* clip = nullptr;
  PlayableBehaviour* behaviour = nullptr;  // null when the clip asset made none
  float weight = 0.0f;                     // 0 while the playhead is outside the clip

  template <class T>
  [[nodiscard]] T* As() const noexcept {
    return dynamic_cast<T*>(behaviour);
  }
};

struct FrameData {
  // Seconds into the clip (a mixer: the timeline's time).
  double localTime = 0.0;
  // Seconds of the clip (a mixer: the timeline's duration).
  double duration = 0.0;
  // Seconds since the previous evaluation; 0 for the evaluation that starts a play and for
  // Evaluate() on a director that is not playing.
  float deltaTime = 0.0f;
  // 0..1: 1 inside the clip, ramping linearly across the overlap with a neighbouring clip of the
  // same track (a mixer: 1).
  float weight = 1.0f;
  // A mixer's clips, in track order; empty for a clip behaviour.
  std::span<const MixerInput> inputs;
};

// Handed to clip assets and tracks while the graph is built.
struct GraphContext {
  engine::GameObject* owner = nullptr;  // the director's scene object
  TimelineDirector* director = nullptr;
};

class PlayableBehaviour {
 public:
  PlayableBehaviour() = default;
  PlayableBehaviour(const PlayableBehaviour&) = delete;
  PlayableBehaviour& operator=(const PlayableBehaviour&) = delete;
  virtual ~PlayableBehaviour() = default;

  virtual void OnGraphStart() {}
  virtual void OnGraphStop() {}
  virtual void OnBehaviourPlay() {}
  virtual void OnBehaviourPause() {}
  virtual void ProcessFrame(const FrameData& /*frame*/, engine::Object* /*binding*/) {}
};

}  // namespace timeline
