/*
 * Runs coroutines on a host component and checks when each wait ends and what ends a routine
 * early. Routines write a label and the frame number into the host's notes as they resume, so the
 * expected strings fix both the order and the frame. A routine runs at once up to its first
 * unfinished wait when it is started, and engine steps carry it on from there. The later tests
 * stop routines by handle, by deactivating or destroying the owner, and by an exception.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Coroutine.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/tests/TestSupport.h"

namespace engine {
namespace {

// Each routine notes "<label>@<frame>" when it resumes past a wait.
class Host : public Behaviour {
 public:
  std::vector<std::string> notes;
  void Note(const std::string& label) { notes.push_back(label + "@" + std::to_string(Time::FrameCount())); }

  Routine AfterFrames(int frames) {
    for (int i = 0; i < frames; ++i) co_await NextFrame{};
    Note("frames");
  }
  Routine AfterSeconds(float seconds) {
    co_await WaitForSeconds{seconds};
    Note("seconds");
  }
  Routine AfterRealtime(float seconds) {
    co_await WaitForSecondsRealtime{seconds};
    Note("realtime");
  }
  Routine AfterFixed() {
    co_await WaitForFixedUpdate{};
    // Records whether the routine resumes inside the fixed step itself or merely at some time
    // after it.
    Note(Time::InFixedTimeStep() ? "fixed(in step)" : "fixed");
  }
  Routine AtEndOfFrame() {
    co_await WaitForEndOfFrame{};
    Note("end");
  }
  // The predicate is taken by value so that it is stored with the suspended routine; a reference
  // to the caller's temporary would dangle by the time of the next check.
  Routine Until(std::function<bool()> predicate) {
    co_await WaitUntil{std::move(predicate)};
    Note("until");
  }
  Routine While(std::function<bool()> predicate) {
    co_await WaitWhile{std::move(predicate)};
    Note("while");
  }
  Routine Outer() {
    // The inner routine is started on its own, and the outer one goes on in the same frame in
    // which the inner one ends.
    co_await StartCoroutine(AfterFrames(2));
    Note("outer");
  }
  // Has no end of its own, so it runs until something stops it; the tests use it to see what does.
  Routine Forever() {
    while (true) {
      co_await NextFrame{};
      Note("tick");
    }
  }
  Routine Throws() {
    co_await NextFrame{};
    throw std::runtime_error("routine broke");
  }
};

struct WaitCase {
  const char* name;
  std::function<Routine(Host&)> make;
  std::function<void(Engine&)> between;  // runs after each frame
  std::vector<std::string> expected;
};

TEST(Coroutine, EachWaitKindResumesAtItsPoint) {
  int counter = 0;
  // Frames last 0.03 s, so a wait of 0.1 s is still short at 0.09 after frame 3 and ends in frame
  // 4. The counter goes up after each frame: it reaches 2 after frame 2, which the until case
  // first sees in frame 3. An empty list means the routine must still be waiting after five
  // frames.
  const WaitCase cases[] = {
      {"next frame x3", [](Host& h) { return h.AfterFrames(3); }, nullptr, {"frames@3"}},
      {"scaled seconds", [](Host& h) { return h.AfterSeconds(0.1f); }, nullptr, {"seconds@4"}},
      {"scaled seconds hold at time scale 0",
       [](Host& h) {
         Time::SetTimeScale(0.0f);
         return h.AfterSeconds(0.01f);
       },
       nullptr,
       {}},
      {"realtime ignores time scale",
       [](Host& h) {
         Time::SetTimeScale(0.0f);
         return h.AfterRealtime(0.1f);
       },
       nullptr,
       {"realtime@4"}},
      {"fixed step", [](Host& h) { return h.AfterFixed(); }, nullptr, {"fixed(in step)@1"}},
      // Started outside a frame: the end-of-frame wait ends with the next frame.
      {"end of frame", [](Host& h) { return h.AtEndOfFrame(); }, nullptr, {"end@1"}},
      {"until", [&](Host& h) { return h.Until([&] { return counter >= 2; }); }, [&](Engine&) { ++counter; },
       {"until@3"}},
      {"until already true goes on at once", [](Host& h) { return h.Until([] { return true; }); }, nullptr,
       {"until@0"}},
      {"while", [&](Host& h) { return h.While([&] { return counter < 1; }); }, [&](Engine&) { ++counter; },
       {"while@2"}},
      {"another routine", [](Host& h) { return h.Outer(); }, nullptr, {"frames@2", "outer@2"}},
  };
  for (const WaitCase& c : cases) {
    // A fresh engine for each case starts the frame count at 0 again, which the expected numbers
    // rely on.
    Engine engine;
    // The predicates refer to this one counter, so a value left by an earlier case would end a
    // wait too soon.
    counter = 0;
    auto* host = GameObject::Create("Host")->AddComponent<Host>();
    // The factory runs before the routine starts, so the cases that set the time scale to 0 do so
    // before their wait begins.
    const Coroutine routine = host->StartCoroutine(c.make(*host));
    for (int frame = 0; frame < 5; ++frame) {
      engine.Step(0.03f);
      if (c.between) c.between(engine);
    }
    EXPECT_EQ(host->notes, c.expected) << c.name;
    // A case that expects notes must have finished, and one that expects none must still be
    // running.
    EXPECT_EQ(routine.IsRunning(), c.expected.empty()) << c.name;
  }
}

TEST(Coroutine, StopOwnerDestroyedAndDeactivatedEndRoutines) {
  Engine engine;
  GameObject* go = GameObject::Create("Host");
  auto* host = go->AddComponent<Host>();
  const Coroutine a = host->StartCoroutine(host->Forever());
  const Coroutine b = host->StartCoroutine(host->Forever());
  engine.Step(0.02f);
  EXPECT_EQ(host->notes.size(), 2u);
  host->StopCoroutine(a);
  host->StopCoroutine(a);  // twice: no effect
  EXPECT_FALSE(a.IsRunning());
  EXPECT_TRUE(b.IsRunning());
  engine.Step(0.02f);
  // Two notes from the first frame and one from b in the second; a adds nothing once stopped.
  EXPECT_EQ(host->notes.size(), 3u);

  go->SetActive(false);  // deactivation ends every routine of the object
  EXPECT_FALSE(b.IsRunning());
  go->SetActive(true);
  // Turning the object on again does not bring b back, so a new routine is needed for the next
  // part.
  const Coroutine c = host->StartCoroutine(host->Forever());
  class Killer : public Behaviour {
   protected:
    void Update() override { Object::Destroy(GetGameObject()); }
  };
  go->AddComponent<Killer>();
  engine.Step(0.02f);  // Killer starts
  engine.Step(0.02f);  // destroyed at the end of this frame, mid-routine
  // The object and its host are gone here, so their pointers must not be used, but the handle can
  // still be asked.
  EXPECT_FALSE(c.IsRunning());
  engine.Step(0.02f);  // nothing resumes on a freed owner (asan would catch it)
}

TEST(Coroutine, ExceptionEndsOnlyThatRoutineAndInactiveStartIsRefused) {
  // Set up before the engine so that it is already listening when the routine throws.
  testing_support::LogCapture capture;
  Engine engine;
  GameObject* go = GameObject::Create("Worker");
  auto* host = go->AddComponent<Host>();
  const Coroutine broken = host->StartCoroutine(host->Throws());
  const Coroutine fine = host->StartCoroutine(host->Forever());
  engine.Step(0.02f);
  // The exception ends its own routine and does not leave Step, so the other routine on the same
  // host goes on.
  EXPECT_FALSE(broken.IsRunning());
  EXPECT_TRUE(fine.IsRunning());
  EXPECT_NE(capture.Text().find("\"Worker\""), std::string::npos);
  EXPECT_NE(capture.Text().find("routine broke"), std::string::npos);

  go->SetActive(false);
  // A refused start still returns a handle, one that is not running, and logs the reason.
  EXPECT_FALSE(host->StartCoroutine(host->Forever()).IsRunning());
  EXPECT_NE(capture.Text().find("inactive"), std::string::npos);
}

}  // namespace
}  // namespace engine
