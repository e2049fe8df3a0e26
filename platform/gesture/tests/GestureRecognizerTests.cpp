/*
 * Plays injected touches through a real engine, frame by frame, and compares the names of the
 * raised events with the expected sequence. The fixture subscribes one recording listener to each
 * event kind: seen holds the names with consecutive repeats merged, records holds the full data.
 * Input is set first and takes effect when Frame steps the engine, so each touch change needs a
 * frame after it. The table tests reuse one recognizer for all their cases, so every case must
 * lift its fingers before the next begins.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/gesture/GestureRecognizer.h"

namespace gesture {
namespace {

using engine::Vector2;

// Indexed by the enum's value, so the order here must follow GestureEvent exactly; a swapped pair
// would make the expected sequences misleading.
constexpr const char* kNames[kGestureEventCount] = {
    "TouchStart", "TouchUp",    "SwipeStart", "Swipe",         "SwipeEnd",       "DoubleTap", "SimpleTap",
    "LongTapStart", "LongTap",  "LongTapEnd", "DragStart",     "Drag",           "DragEnd",   "Start2Fingers",
    "Cancel2Fingers", "PinchIn", "PinchOut",  "PinchEnd",      "Twist",          "TwistEnd"};

class GestureRecognizerTest : public ::testing::Test {
 public:
  GestureRecognizerTest() {
    recognizer = engine::GameObject::Create("gestures")->AddComponent<GestureRecognizer>();
    for (int e = 0; e < kGestureEventCount; ++e) {
      recognizer->Subscribe(static_cast<GestureEvent>(e), [this](const Gesture& g) {
        // Repeated frames of one gesture are noted once.
        const std::string name = kNames[static_cast<int>(g.type)];
        if (seen.empty() || seen.back() != name) seen.push_back(name);
        // Kept for every event, including the repeats that seen drops, so tests can check the
        // fields of individual frames.
        records.push_back(g);
      });
    }
  }
  engine::InputState& input() { return engine.GetInput(); }
  void Frame(float dt = 0.05f) { engine.Step(dt); }
  void Frames(int n, float dt = 0.05f) {
    for (int i = 0; i < n; ++i) Frame(dt);
  }

  // Declared first so that it exists before the constructor body creates an object, and is
  // destroyed after the records, which hold references to game objects.
  engine::Engine engine;
  GestureRecognizer* recognizer = nullptr;
  std::vector<std::string> seen;
  std::vector<Gesture> records;
};

TEST_F(GestureRecognizerTest, OneFingerGesturesFromInjectedTouches) {
  struct Case {
    const char* name;
    std::function<void(GestureRecognizerTest&)> play;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"tap",
       [](GestureRecognizerTest& t) {
         t.input().TouchDown(0, {100, 100});
         t.Frame();
         t.input().TouchUp(0, {102, 101});
         t.Frames(2);
       },
       {"TouchStart", "SimpleTap", "TouchUp"}},
      {"double tap",
       [](GestureRecognizerTest& t) {
         // The two lifts are three frames apart, 0.15 s, which is within the default 0.3 s for a
         // double tap.
         for (int i = 0; i < 2; ++i) {
           t.input().TouchDown(0, {100, 100});
           t.Frame();
           t.input().TouchUp(0, {100, 100});
           t.Frames(2);
         }
       },
       {"TouchStart", "SimpleTap", "TouchUp", "TouchStart", "DoubleTap", "TouchUp"}},
      {"two slow taps",
       [](GestureRecognizerTest& t) {
         for (int i = 0; i < 2; ++i) {
           t.input().TouchDown(0, {100, 100});
           t.Frame();
           t.input().TouchUp(0, {100, 100});
           // Ten frames here put the lifts eleven frames apart, 0.55 s, so the second tap counts
           // as a new first one.
           t.Frames(10);
         }
       },
       {"TouchStart", "SimpleTap", "TouchUp", "TouchStart", "SimpleTap", "TouchUp"}},
      {"long tap",
       [](GestureRecognizerTest& t) {
         t.input().TouchDown(0, {100, 100});
         // The default long-tap time of 1 s passes after about 20 of these frames; the remaining
         // ones raise LongTap, which seen merges into one entry.
         t.Frames(25);  // 1.25 s
         t.input().TouchUp(0, {100, 100});
         t.Frames(2);
       },
       {"TouchStart", "LongTapStart", "LongTap", "LongTapEnd", "TouchUp"}},
      {"swipe",
       [](GestureRecognizerTest& t) {
         t.input().TouchDown(0, {100, 100});
         t.Frame();
         // The first step is 30 px from the start, beyond the 10 px tolerance, and gives
         // SwipeStart; the other two give Swipe. With no pickers set, nothing is picked and it
         // cannot become a drag.
         for (float x : {130.0f, 160.0f, 190.0f}) {
           t.input().TouchMove(0, {x, 100});
           t.Frame();
         }
         t.input().TouchUp(0, {190, 100});
         t.Frames(2);
       },
       {"TouchStart", "SwipeStart", "Swipe", "SwipeEnd", "TouchUp"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    seen.clear();
    Frames(20);  // forget the previous case's taps
    c.play(*this);
    EXPECT_EQ(seen, c.expected);
  }
  // The swipe's record: direction, length and the finger's path.
  const Gesture& end = records.back();
  EXPECT_EQ(end.type, GestureEvent::TouchUp);
  EXPECT_EQ(end.swipe, SwipeDirection::Right);
  EXPECT_FLOAT_EQ(end.swipeLength, 90.0f);
  EXPECT_EQ(end.startPosition, (Vector2{100, 100}));
}

TEST_F(GestureRecognizerTest, DragCarriesTheObjectItStartedOn) {
  auto* ball = engine::GameObject::Create("ball");
  auto* button = engine::GameObject::Create("button");
  // Both pickers match the starting point at x = 100 but neither matches 200 or 300, so the later
  // records can name ball and button only if the recognizer remembered them from the start.
  recognizer->SetObjectPicker([ball](Vector2 p) { return p.x < 150 ? ball : nullptr; });
  recognizer->SetUIPicker([button](Vector2 p) { return p.x < 120 ? button : nullptr; });
  input().TouchDown(3, {100, 100});
  Frame();
  input().TouchMove(3, {200, 100});
  Frame();
  input().TouchMove(3, {300, 100});
  Frame();
  input().TouchUp(3, {300, 100});
  Frames(2);
  EXPECT_EQ(seen, (std::vector<std::string>{"TouchStart", "DragStart", "Drag", "DragEnd", "TouchUp"}));
  for (const auto& g : records) {
    if (g.type == GestureEvent::Drag || g.type == GestureEvent::DragEnd) {
      EXPECT_EQ(g.pickedObject.Get(), ball);
      EXPECT_EQ(g.pickedUIElement.Get(), button);
      EXPECT_EQ(g.fingerIndex, 3);
    }
  }
}

TEST_F(GestureRecognizerTest, TwoFingerGestures) {
  struct Case {
    const char* name;
    bool pinch, twist;
    std::vector<Vector2> second;  // path of the second finger; the first stays at (0, 0)
    std::vector<std::string> expected;
  };
  // In the twist cases the second finger moves on a circle of radius 100 around the first, at 10
  // and 20 degrees. The distance hardly changes, so no pinch is recognised, while 10 degrees
  // already exceeds the default tolerance of 5.
  const Case cases[] = {
      {"pinch out", true, true, {{100, 0}, {150, 0}, {200, 0}}, {"Start2Fingers", "PinchOut", "PinchEnd"}},
      {"pinch in", true, true, {{200, 0}, {150, 0}, {100, 0}}, {"Start2Fingers", "PinchIn", "PinchEnd"}},
      {"twist", true, true, {{100, 0}, {98.4808f, 17.3648f}, {93.9693f, 34.2020f}}, {"Start2Fingers", "Twist", "TwistEnd"}},
      {"held still", true, true, {{100, 0}, {100, 0}}, {"Start2Fingers", "Cancel2Fingers"}},
      {"pinch switched off", false, true, {{100, 0}, {200, 0}}, {"Start2Fingers", "Cancel2Fingers"}},
      {"twist switched off", true, false, {{100, 0}, {93.9693f, 34.2020f}}, {"Start2Fingers", "Cancel2Fingers"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    seen.clear();
    recognizer->SetPinchEnabled(c.pinch);
    recognizer->SetTwistEnabled(c.twist);
    // Both fingers go down before the same frame, so the two-finger phase opens directly and no
    // TouchStart comes first.
    input().TouchDown(0, {0, 0});
    input().TouchDown(1, c.second.front());
    Frame();
    for (std::size_t i = 1; i < c.second.size(); ++i) {
      input().TouchMove(1, c.second[i]);
      Frame();
    }
    input().TouchUp(1, c.second.back());
    Frame();
    // Lifting it also ends the recognizer's wait for all fingers to be up, without which the next
    // case could not start.
    input().TouchUp(0, {0, 0});  // the finger left behind starts nothing
    Frames(2);
    EXPECT_EQ(seen, c.expected);
  }
}

TEST_F(GestureRecognizerTest, SecondFingerEndsTheSwipeAndListenersAreIsolated) {
  int calls = 0;
  // Subscribed before the counting listener, so it throws first; the count of 1 below shows that
  // the exception did not stop the later call.
  recognizer->Subscribe(GestureEvent::SwipeEnd, [](const Gesture&) { throw std::runtime_error("listener failed"); });
  const int id = recognizer->Subscribe(GestureEvent::SwipeEnd, [&](const Gesture&) { ++calls; });
  input().TouchDown(0, {0, 0});
  Frame();
  input().TouchMove(0, {50, 0});
  Frame();
  // The swipe has to be closed before the new phase opens, hence SwipeEnd and TouchUp ahead of
  // Start2Fingers.
  input().TouchDown(1, {300, 0});
  Frame();
  EXPECT_EQ(seen, (std::vector<std::string>{"TouchStart", "SwipeStart", "SwipeEnd", "TouchUp", "Start2Fingers"}));
  EXPECT_EQ(calls, 1);
  recognizer->Unsubscribe(id);
  input().TouchUp(0, {50, 0});
  input().TouchUp(1, {300, 0});
  Frames(2);
  // A second complete swipe raises SwipeEnd again, so an unchanged count proves that Unsubscribe
  // worked.
  input().TouchDown(0, {0, 0});
  Frame();
  input().TouchMove(0, {50, 0});
  Frame();
  input().TouchUp(0, {50, 0});
  Frames(2);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace gesture

namespace gesture {
namespace {

TEST_F(GestureRecognizerTest, UICompatibilityLeavesTouchesOnTheUIToIt) {
  auto* button = engine::GameObject::Create("button");
  recognizer->SetUIPicker([button](Vector2 p) { return p.x < 120 ? button : nullptr; });
  recognizer->SetUICompatibility(true);
  const auto tapAt = [this](Vector2 p) {
    input().TouchDown(0, p);
    Frame();
    input().TouchUp(0, p);
    // Ten frames of 0.05 s exceed the double-tap time, so successive taps stay separate.
    Frames(10);
  };
  tapAt({100, 100});
  EXPECT_TRUE(seen.empty());
  // Two fingers, one on the button: no pinch.
  input().TouchDown(0, {100, 100});
  // This finger is off the button, yet it raises no TouchStart either: with two fingers held and
  // one on the UI, Update starts nothing at all.
  input().TouchDown(1, {300, 100});
  Frame();
  input().TouchMove(1, {400, 100});
  Frames(2);
  input().TouchUp(0, {100, 100});
  input().TouchUp(1, {400, 100});
  Frames(10);
  EXPECT_TRUE(seen.empty());

  tapAt({200, 100});  // off the UI a tap is a tap
  EXPECT_EQ(seen, (std::vector<std::string>{"TouchStart", "SimpleTap", "TouchUp"}));
  seen.clear();
  // The same point that was ignored at the beginning now gives a normal tap, although the UI
  // picker is still set.
  recognizer->SetUICompatibility(false);
  tapAt({100, 100});
  EXPECT_EQ(seen, (std::vector<std::string>{"TouchStart", "SimpleTap", "TouchUp"}));
}

}  // namespace
}  // namespace gesture
