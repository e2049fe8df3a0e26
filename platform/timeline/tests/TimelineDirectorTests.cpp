/*
 * Checks the order and content of the hooks a TimelineDirector calls while the engine steps it.
 * Recording clips make behaviours that write each hook as one line into a log owned by the
 * fixture, and a test compares that log after an action and empties it, so the next comparison
 * covers only later hooks. A test adds its tracks first, then hands the asset to the director,
 * then plays, steps or evaluates. Mixers, bindings, control clips and prefab settings are checked
 * through the director's own queries or the state of the scene objects.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "platform/engine/Camera.h"
#include "platform/engine/Asset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/engine/tests/TestSupport.h"
#include "platform/timeline/ControlTrack.h"
#include "platform/timeline/TimelineDirector.h"
#include "platform/timeline/TimelineTypes.h"

namespace timeline {
namespace {

using ::testing::HasSubstr;
using Log = std::vector<std::string>;

// Writes every hook it gets into a shared log, tagged with the name copied from its asset.
class RecordingBehaviour : public PlayableBehaviour {
 public:
  RecordingBehaviour(std::string tag, Log& log) : tag(std::move(tag)), log(log) {}
  void OnGraphStart() override { log.push_back(tag + " start"); }
  void OnGraphStop() override { log.push_back(tag + " stop"); }
  void OnBehaviourPlay() override { log.push_back(tag + " play"); }
  void OnBehaviourPause() override { log.push_back(tag + " pause"); }
  // The line is written before the callback runs, so a callback that stops the director or throws
  // still leaves its own frame in the log. Local time 0.25 at full weight in a quarter-second step
  // bound to Hero gives "a frame 0.25 w1.00 dt0.25 Hero"; an unbound track ends in "-".
  void ProcessFrame(const FrameData& frame, engine::Object* binding) override {
    log.push_back(fmt::format("{} frame {:.2f} w{:.2f} dt{:.2f} {}", tag, frame.localTime, frame.weight, frame.deltaTime,
                              binding ? binding->GetName() : "-"));
    if (onFrame) onFrame(binding);
  }

  std::string tag;
  // Refers to the fixture's log, which has to outlive the behaviour because stopping the graph
  // still writes to it.
  Log& log;
  // Empty unless a test sets it on the live behaviour, to act on the director from inside a frame.
  std::function<void(engine::Object*)> onFrame;
};

class RecordingClip : public ClipAsset {
 public:
  RecordingClip(std::string tag, Log& log) : tag(std::move(tag)), log(&log) {}
  [[nodiscard]] std::unique_ptr<PlayableBehaviour> CreateBehaviour(const GraphContext& context) const override {
    EXPECT_NE(context.director, nullptr);
    return std::make_unique<RecordingBehaviour>(tag, *log);
  }
  std::string tag;  // authored field, copied into the behaviour
  Log* log;
};

// Declares GameObject as its binding kind, which is what makes a Camera a mismatch in the binding
// test.
class RecordingTrack : public Track<RecordingClip, engine::GameObject> {
 public:
  using Track::Track;
};

// A mixer that records the weights of its inputs and the track time.
class WeighingMixer : public PlayableBehaviour {
 public:
  void ProcessFrame(const FrameData& frame, engine::Object*) override {
    std::string line = fmt::format("mix {:.2f}:", frame.localTime);
    // Inputs of zero weight are listed too, so a clip outside its range shows up as "b=0.00". The
    // cast is dereferenced unchecked, which relies on the clips of this track being recording
    // clips.
    for (const MixerInput& input : frame.inputs)
      line += fmt::format(" {}={:.2f}", input.As<RecordingBehaviour>()->tag, input.weight);
    frames.push_back(line);
  }
  Log frames;
};

class MixedTrack : public Track<RecordingClip> {
 public:
  using Track::Track;
  [[nodiscard]] std::unique_ptr<PlayableBehaviour> CreateMixer(const GraphContext&) const override {
    return std::make_unique<WeighingMixer>();
  }
};

// Members are built top to bottom, so the engine exists before any game object is created. The
// asset is not assigned to the director here, because a test first puts its tracks in place.
class TimelineDirectorTest : public ::testing::Test {
 protected:
  // 0.25 is exact in binary, so repeated steps land on clip edges such as 0.5 and 1.0 without
  // rounding.
  void Steps(int count, float dt = 0.25f) {
    for (int i = 0; i < count; ++i) engine.Step(dt);
  }
  // Empties the log as it returns it, so a bare call discards the hooks of a setup phase.
  Log Take() { return std::exchange(log, {}); }
  // A track with one recording clip tagged `tag`.
  template <class T = RecordingTrack>
  T& TrackWithClip(const char* name, const char* tag, double start, double duration) {
    auto& track = asset->CreateTrack<T>(name);
    track.CreateClip(std::make_shared<RecordingClip>(tag, log), start, duration);
    return track;
  }
  // Looks at the first clip only. Its callers run Evaluate beforehand and then set onFrame on the
  // result.
  RecordingBehaviour* BehaviourOf(const TrackAsset& track) {
    return dynamic_cast<RecordingBehaviour*>(director->BehaviourOf(track.Clips()[0]));
  }

  Log log;  // outlives the engine, whose end stops the director
  engine::Engine engine;
  std::shared_ptr<TimelineAsset> asset = std::make_shared<TimelineAsset>("Cut");
  engine::GameObject* owner = engine::GameObject::Create("Director");
  TimelineDirector* director = owner->AddComponent<TimelineDirector>();
  engine::GameObject* hero = engine::GameObject::Create("Hero");
};

TEST_F(TimelineDirectorTest, DrivesAClipThroughStartPlayFramePauseAndStop) {
  auto clipAsset = std::make_shared<RecordingClip>("a", log);
  auto& track = asset->CreateTrack<RecordingTrack>("Rec");
  const TimelineClip& clip = track.CreateClip(clipAsset, 0.5, 0.5);
  // Lasts beyond the clip's end at 1.0, so leaving the clip shows as a pause alone, apart from
  // what the end of the timeline would do.
  asset->SetFixedDuration(2.0);
  director->SetPlayableAsset(asset);
  director->SetGenericBinding(&track, hero);

  director->Play();
  EXPECT_EQ(Take(), Log{"a start"});  // time 0: outside the clip
  clipAsset->tag = "edited";          // the graph took its copy when it was built
  Steps(2);                           // 0.25, 0.5: enters
  // The entering step reports local time 0.5 - 0.5 = 0, although the step itself was 0.25 long.
  EXPECT_EQ(Take(), (Log{"a play", "a frame 0.00 w1.00 dt0.25 Hero"}));
  EXPECT_TRUE(director->IsClipPlaying(clip));
  Steps(1);
  EXPECT_EQ(Take(), Log{"a frame 0.25 w1.00 dt0.25 Hero"});
  Steps(1);  // 1.0: left
  EXPECT_EQ(Take(), Log{"a pause"});
  EXPECT_DOUBLE_EQ(director->Time(), 1.0);

  director->Stop();
  // The clip was already left, so there is no second pause before the stop.
  EXPECT_EQ(Take(), Log{"a stop"});
  EXPECT_EQ(director->State(), PlayState::Stopped);
  EXPECT_DOUBLE_EQ(director->Time(), 0.0);
  Steps(3);
  EXPECT_TRUE(log.empty());

  // Played again on the same graph: the behaviour lives on and starts again.
  director->SetTime(0.75);
  director->Play();
  // Play evaluates at once, without waiting for a step: 0.75 lies 0.25 into the clip, and no time
  // has passed, hence dt0.00.
  EXPECT_EQ(Take(), (Log{"a start", "a play", "a frame 0.25 w1.00 dt0.00 Hero"}));
  director->Stop();
  // Stopped inside the clip this time, so the pause comes first and the stop after it.
  EXPECT_EQ(Take(), (Log{"a pause", "a stop"}));
}

TEST_F(TimelineDirectorTest, PauseAndResumeInsideAClip) {
  TrackWithClip("Rec", "a", 0.0, 2.0);
  director->SetPlayableAsset(asset);
  director->Play();
  Steps(1);
  Take();
  director->Pause();
  EXPECT_EQ(Take(), Log{"a pause"});
  // Steps taken while paused move neither the time nor the hooks.
  Steps(4);
  EXPECT_TRUE(log.empty());
  EXPECT_DOUBLE_EQ(director->Time(), 0.25);

  director->SetTime(1.0);
  director->Evaluate();  // scrubbing a paused timeline: frame steps only
  EXPECT_EQ(Take(), Log{"a frame 1.00 w1.00 dt0.00 -"});
  director->Play();
  // Resuming gives no second start, since the graph was only paused, and no frame either; the next
  // step brings one at 1.0 + 0.25.
  EXPECT_EQ(Take(), Log{"a play"});
  Steps(1);
  EXPECT_EQ(Take(), Log{"a frame 1.25 w1.00 dt0.25 -"});
}

TEST_F(TimelineDirectorTest, WrapModesAtTheEnd) {
  TrackWithClip("Rec", "a", 0.5, 0.5);  // ends with the timeline
  director->SetPlayableAsset(asset);

  director->SetWrapMode(DirectorWrapMode::Hold);
  director->Play();
  Steps(4);  // 1.0 is the end: the clip that ends there stays in
  Take();
  Steps(2);
  // Held at 1.0, the clip keeps getting frames at local time 1.0 - 0.5 = 0.50, still with the
  // step's delta.
  EXPECT_EQ(Take(), (Log{"a frame 0.50 w1.00 dt0.25 -", "a frame 0.50 w1.00 dt0.25 -"}));
  EXPECT_EQ(director->State(), PlayState::Playing);
  EXPECT_DOUBLE_EQ(director->Time(), 1.0);
  director->Stop();
  Take();

  director->SetWrapMode(DirectorWrapMode::Loop);
  director->Play();
  // Reaches 0.75, inside the clip, so that the wrap has a playing clip to leave.
  Steps(3);
  Take();
  Steps(2);  // 1.0 wraps to 0.0 (out of the clip), then 0.25
  EXPECT_EQ(Take(), Log{"a pause"});
  EXPECT_DOUBLE_EQ(director->Time(), 0.25);
  Steps(1);
  // The second pass enters the clip at 0.5 exactly as the first did, with a play but no new start.
  EXPECT_EQ(Take(), (Log{"a play", "a frame 0.00 w1.00 dt0.25 -"}));
  director->Stop();
  Take();

  director->SetWrapMode(DirectorWrapMode::None);
  director->Play();
  Steps(3);
  Take();
  Steps(1);  // the last frame, then stopped
  // The end is evaluated before the director stops, so the clip gets its frame at 1.0 and only
  // then the pause and the stop.
  EXPECT_EQ(Take(), (Log{"a frame 0.50 w1.00 dt0.25 -", "a pause", "a stop"}));
  EXPECT_EQ(director->State(), PlayState::Stopped);
  EXPECT_DOUBLE_EQ(director->Time(), 0.0);
}

TEST_F(TimelineDirectorTest, MixerSeesOverlappingClipsCrossFade) {
  auto& track = TrackWithClip<MixedTrack>("Mix", "a", 0.0, 2.0);
  // Overlaps the first clip from 1.0 to 2.0, so the fade lasts one second; at 1.25 the second clip
  // has weight 0.25 and the first 0.75.
  track.CreateClip(std::make_shared<RecordingClip>("b", log), 1.0, 2.0);
  director->SetPlayableAsset(asset);
  director->SetTime(1.5);
  director->Evaluate();
  auto* mixer = dynamic_cast<WeighingMixer*>(director->MixerOf(track));
  ASSERT_NE(mixer, nullptr);
  EXPECT_EQ(mixer->frames, Log{"mix 1.50: a=0.50 b=0.50"});
  // Evaluating a director that was not played logs frames only, with no start or play. The clips
  // see the same weights as the mixer.
  EXPECT_EQ(Take(), (Log{"a frame 1.50 w0.50 dt0.00 -", "b frame 0.50 w0.50 dt0.00 -"}));

  // The times jump backwards and forwards, so the weights must follow from the time alone and not
  // from the frame before.
  for (const double t : {0.5, 1.25, 2.5}) {
    director->SetTime(t);
    director->Evaluate();
  }
  EXPECT_EQ(mixer->frames,
            (Log{"mix 1.50: a=0.50 b=0.50", "mix 0.50: a=1.00 b=0.00", "mix 1.25: a=0.75 b=0.25", "mix 2.50: a=0.00 b=1.00"}));
}

TEST_F(TimelineDirectorTest, BindingsByOutputAndRebindingFromAHook) {
  auto& rebinder = TrackWithClip("Rebind", "r", 0.0, 1.0);
  auto& target = TrackWithClip("Target", "t", 0.0, 1.0);
  director->SetPlayableAsset(asset);

  const auto outputs = asset->Outputs();
  ASSERT_EQ(outputs.size(), 2u);
  EXPECT_EQ(outputs[1].streamName, "Target");
  EXPECT_EQ(outputs[1].sourceObject, &target);
  EXPECT_EQ(asset->FindTrack("Target"), &target);

  // A track earlier in the timeline rebinds a later one; the later one sees it in the same frame.
  engine::GameObject* other = engine::GameObject::Create("Other");
  // Gives the director a graph, so that the behaviour exists when the callback is attached.
  director->Evaluate();
  BehaviourOf(rebinder)->onFrame = [&](engine::Object*) {
    director->SetGenericBinding(outputs[1].sourceObject, other);
  };
  Take();
  director->Play();
  // Tracks run one after the other, each with its play directly before its frame. The second track
  // plays after the first one's frame and so already reads the new binding.
  EXPECT_EQ(Take(), (Log{"r start", "t start", "r play", "r frame 0.00 w1.00 dt0.00 -", "t play",
                         "t frame 0.00 w1.00 dt0.00 Other"}));

  // A wrong kind is bound with a warning; a destroyed object reads as unbound.
  engine::testing_support::LogCapture capture;
  auto* camera = hero->AddComponent<engine::Camera>();
  director->SetGenericBinding(&target, camera);
  EXPECT_THAT(capture.Text(), HasSubstr("not the kind it declares"));
  // The warning does not reject the object: the mismatched binding is stored and read back.
  EXPECT_EQ(director->GetGenericBinding(&target), camera);
  director->SetGenericBinding(&rebinder, hero);
  engine::Object::Destroy(hero);
  EXPECT_EQ(director->GetGenericBinding(&rebinder), nullptr);

  // Another timeline keeps only the bindings of its own tracks.
  director->SetGenericBinding(&rebinder, other);
  auto second = std::make_shared<TimelineAsset>("Second");
  // The bound object is still alive here, so the null read after switching away and back comes
  // from the change of asset alone.
  director->SetPlayableAsset(second);
  director->SetPlayableAsset(asset);
  EXPECT_EQ(director->GetGenericBinding(&rebinder), nullptr);
}

TEST_F(TimelineDirectorTest, AHookStoppingItsDirectorEndsTheEvaluation) {
  auto& first = TrackWithClip("First", "f", 0.0, 1.0);
  TrackWithClip("Second", "s", 0.0, 1.0);
  director->SetPlayableAsset(asset);
  director->Evaluate();
  auto* stopper = BehaviourOf(first);
  stopper->onFrame = [&](engine::Object*) {
    // Lets the frame that Play evaluates at time 0 pass, so the stop happens in the middle of a
    // later step.
    if (director->Time() > 0.0) {
      director->Stop();
      director->SetPlayableAsset(nullptr);  // refused: the graph is in use
    }
  };
  director->Play();
  Take();
  engine::testing_support::LogCapture capture;
  Steps(1);
  // The second track gets no frame once the first has stopped the director, yet both are paused,
  // and then both are stopped.
  EXPECT_EQ(Take(), (Log{"f frame 0.25 w1.00 dt0.25 -", "f pause", "s pause", "f stop", "s stop"}));
  EXPECT_THAT(capture.Text(), HasSubstr("cannot change inside its own hooks"));
  EXPECT_EQ(director->PlayableAsset(), asset);

  // A throwing hook is logged and the other tracks still run.
  stopper->onFrame = [](engine::Object*) { throw std::runtime_error("broken clip"); };
  // Play evaluates time 0 at once, so the throw happens inside this call and the second track's
  // frame is the last line logged.
  director->Play();
  EXPECT_THAT(capture.Text(), HasSubstr("timeline track \"First\": ProcessFrame failed: broken clip"));
  EXPECT_EQ(log.back(), "s frame 0.00 w1.00 dt0.00 -");
}

TEST_F(TimelineDirectorTest, UpdateModeAndDisabling) {
  TrackWithClip("Rec", "a", 0.0, 10.0);
  director->SetPlayableAsset(asset);
  engine::Time::SetTimeScale(0.5f);
  director->Play();
  Steps(2);
  // Two steps of 0.25 at half speed advance 0.25 in all; the two unscaled steps below add the full
  // 0.5, giving 0.75.
  EXPECT_DOUBLE_EQ(director->Time(), 0.25);
  director->SetUpdateMode(DirectorUpdateMode::UnscaledGameTime);
  Steps(2);
  EXPECT_DOUBLE_EQ(director->Time(), 0.75);

  Take();
  director->SetEnabled(false);
  // Disabling the component inside a clip ends the graph with the same hooks as Stop.
  EXPECT_EQ(Take(), (Log{"a pause", "a stop"}));
  EXPECT_EQ(director->State(), PlayState::Stopped);
}

TEST_F(TimelineDirectorTest, ControlClipActivatesItsSourceWhileInside) {
  engine::GameObject* fx = engine::GameObject::Create("Fx");
  engine::GameObject* fallback = engine::GameObject::Create("Fallback");
  // Both objects begin inactive, so an active one can only have been switched on by its clip.
  fx->SetActive(false);
  fallback->SetActive(false);
  auto& track = asset->CreateTrack<ControlTrack>("Control");
  auto named = std::make_shared<ControlPlayableAsset>();
  named->sourceGameObject.exposedName = "fx";
  // Differs from the object registered under the name, which shows that a name the director can
  // resolve wins over the default.
  named->sourceGameObject.defaultValue = fallback;
  auto plain = std::make_shared<ControlPlayableAsset>();
  plain->sourceGameObject.defaultValue = fallback;
  track.CreateClip(named, 0.5, 0.5);
  asset->CreateTrack<ControlTrack>("Other").CreateClip(plain, 2.0, 1.0);
  director->SetReferenceValue("fx", fx);
  director->SetPlayableAsset(asset);

  director->Play();
  EXPECT_FALSE(fx->ActiveSelf());
  Steps(2);
  EXPECT_TRUE(fx->ActiveSelf());  // resolved by name through the director
  EXPECT_FALSE(fallback->ActiveSelf());
  Steps(2);
  EXPECT_FALSE(fx->ActiveSelf());  // back to its state at graph start
  // Reaches 2.0, where the clip on the other track begins.
  Steps(4);
  EXPECT_TRUE(fallback->ActiveSelf());  // no name: the default value
  director->Stop();
  // Stopping inside the clip also puts the object back to inactive.
  EXPECT_FALSE(fallback->ActiveSelf());
}

TEST_F(TimelineDirectorTest, TemplatesNameTheDirectorWithItsSettings) {
  // The prefab refers to the component by its type name, so the type is registered before the
  // template is instantiated.
  RegisterComponentTypes();
  // The path given here is the one the template's playableAsset setting names, which is how text
  // leads to the shared asset.
  engine::Resources::Add("Timeline/Goal", asset);
  engine::PrefabNode node;
  node.name = "GoalCutScene";
  // Settings are plain text; the checks below pin the enum values that "1" stands for in each of
  // the two modes.
  node.components = {{"TimelineDirector", {{"wrapMode", "1"}, {"timeUpdateMode", "1"}, {"playableAsset", "Timeline/Goal"}}}};
  auto* made = engine::Prefab("GoalCutScene", node).Instantiate()->GetComponent<TimelineDirector>();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->PlayableAsset(), asset);
  EXPECT_EQ(made->WrapMode(), DirectorWrapMode::Loop);
  EXPECT_EQ(made->UpdateMode(), DirectorUpdateMode::UnscaledGameTime);
}

}  // namespace
}  // namespace timeline
