#pragma once
// A track of a timeline: a name (the stream name of its output, by which other tracks and the
// scripts find it), its clips, the kind of object a director binds to it and, optionally, a mixer.
//
// Custom tracks derive from Track<ClipType, BindingType>, which only declares the two types: clips
// are created through CreateClip with the declared clip asset type, and the director warns when it is
// handed a binding of another type (it still stores it, as authored content may rely on that).
// BindingType void: the track uses no binding. A track without clips derives from TrackAsset alone.
#include <deque>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/timeline/TimelineClip.h"

namespace timeline {

class TrackAsset {
 public:
  TrackAsset(const TrackAsset&) = delete;
  TrackAsset& operator=(const TrackAsset&) = delete;
  virtual ~TrackAsset() = default;

  [[nodiscard]] const std::string& GetName() const noexcept { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // In creation order; references stay valid while the track lives.
  [[nodiscard]] const std::deque<TimelineClip>& Clips() const noexcept { return clips_; }
  // End of the last clip, 0 without clips.
  [[nodiscard]] double End() const noexcept;

  // Whether `object` is of the kind this track declares (any object for a track without binding).
  [[nodiscard]] virtual bool AcceptsBinding(const engine::Object& /*object*/) const { return true; }
  // The track's own mixer, if it has one: it gets the graph hooks and a frame step every evaluated
  // frame with every clip's weight and behaviour. Called once per graph built.
  [[nodiscard]] virtual std::unique_ptr<PlayableBehaviour> CreateMixer(const GraphContext& /*context*/) const {
    return nullptr;
  }

 protected:
  explicit TrackAsset(std::string name) : name_(std::move(name)) {}
  TimelineClip& AddClip(std::shared_ptr<ClipAsset> asset, double start, double duration, std::string displayName);

 private:
  std::string name_;
  std::deque<TimelineClip> clips_;
};

template <class TClip, class TBinding = void>
class Track : public TrackAsset {
 public:
  using ClipType = TClip;
  using BindingType = TBinding;

  explicit Track(std::string name) : TrackAsset(std::move(name)) {}

  TimelineClip& CreateClip(std::shared_ptr<TClip> asset, double start, double duration, std::string displayName = {}) {
    static_assert(std::is_base_of_v<ClipAsset, TClip>);
    return AddClip(std::move(asset), start, duration, std::move(displayName));
  }

  [[nodiscard]] bool AcceptsBinding(const engine::Object& object) const override {
    if constexpr (std::is_void_v<TBinding>) {
      return true;
    } else {
      return dynamic_cast<const TBinding*>(&object) != nullptr;
    }
  }
};

}  // namespace timeline
