/*
 * Pins down who an event bus calls, in which order and how often, above all when handlers change
 * the bus while it is calling them. The DisPatcherBase tests use a recorder that owns a bus, logs
 * each call as a letter and its payload, and can run an action inside a handler; the expected
 * strings are those logs. The other tests cover bound methods, payloads of differing types, and a
 * missing payload against an empty one.
 */
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "net/DisPatcherCommonClass.h"
#include "net/GameDispatcher.h"
#include "net/SocketDisPatcher.h"
#include "net/UIDispatcher.h"

namespace Corvane {
namespace {

struct TestBus : DisPatcherBase<TestBus, int, int> {};
using Handler = TestBus::OnActionHander;

// Handlers named by a letter; each call is logged, and a test can give a letter something to do
// to the bus when it is called.
struct Recorder {
  // Each call builds a new closure, so equality cannot rest on the callable: two handlers for one
  // letter match through the same recorder pointer and the same address in names_. That lets
  // Remove pass a freshly made handler. The closure captures this, so the recorder must not move
  // while its handlers are registered.
  Handler Make(char name) {
    return Handler(this, &names_[static_cast<unsigned char>(name)], [this, name](const int& payload) {
      log_ += name;
      log_ += std::to_string(payload);
      if (const auto found = actions_.find(name); found != actions_.end()) {
        const auto action = found->second;  // a copy: the action may replace itself
        action();
      }
    });
  }
  void Add(int key, char name) { bus_.AddEventListener(key, Make(name)); }
  void Remove(int key, char name) { bus_.RemoveEventListener(key, Make(name)); }
  // Clears the log first, so the result holds this dispatch alone. An action that dispatches from
  // inside a handler must call bus_.DisPath instead, or it would wipe the outer dispatch's
  // entries.
  std::string Dispatch(int key, int payload = 0) {
    log_.clear();
    bus_.DisPath(key, payload);
    return log_;
  }

  TestBus bus_;
  std::string log_;
  std::map<char, std::function<void()>> actions_;
  // Only the addresses of the elements matter, never their contents. With 256 entries each
  // unsigned char value has its own; the cast in Make keeps a negative char from indexing before
  // the array.
  char names_[256] = {};
};

TEST(DisPatcherBase, RegistrationOrderAndEquality) {
  Recorder r;
  r.Add(1, 'a');
  r.Add(1, 'b');
  r.Add(1, 'a');  // equal handler: still one registration
  r.Add(2, 'a');  // another key: a second registration
  r.bus_.AddEventListener(1, Handler());  // a missing handler is accepted and skipped
  EXPECT_EQ(r.Dispatch(1, 7), "a7b7");
  EXPECT_EQ(r.Dispatch(2, 3), "a3");
  EXPECT_EQ(r.Dispatch(3), "");
  r.Remove(1, 'a');
  r.Remove(1, 'z');   // unknown handler
  r.Remove(9, 'a');   // unknown key
  EXPECT_EQ(r.Dispatch(1), "b0");
}

TEST(DisPatcherBase, RemovingTheLastHandlerRemovesTheKey) {
  Recorder r;
  r.Add(1, 'a');
  r.Remove(1, 'a');
  EXPECT_FALSE(r.bus_.HasListeners(1));
  EXPECT_EQ(r.Dispatch(1), "");
  // The same, from inside a dispatch: the key goes when the walk ends.
  r.Add(1, 'a');
  r.actions_['a'] = [&] {
    r.Remove(1, 'a');
    EXPECT_TRUE(r.bus_.HasListeners(1));
  };
  EXPECT_EQ(r.Dispatch(1), "a0");
  EXPECT_FALSE(r.bus_.HasListeners(1));
}

TEST(DisPatcherBase, ChangesDuringADispatchSkipNobodyAndCallNobodyTwice) {
  struct Case {
    const char* name;
    std::function<void(Recorder&)> arrange;
    std::string first;   // the dispatch in which the change happens
    std::string second;  // the next one
  };
  const Case cases[] = {
      {"self removal does not skip the next", [](Recorder& f) { f.actions_['a'] = [&f] { f.Remove(1, 'a'); }; },
       "a0b0c0", "b0c0"},
      {"a removed later handler is not called", [](Recorder& f) { f.actions_['a'] = [&f] { f.Remove(1, 'b'); }; },
       "a0c0", "a0c0"},
      {"an earlier handler removed keeps the walk in place",
       [](Recorder& f) { f.actions_['b'] = [&f] { f.Remove(1, 'a'); }; }, "a0b0c0", "b0c0"},
      {"an added handler first hears the next dispatch", [](Recorder& f) {
         f.actions_['b'] = [&f] { f.actions_.erase('b'); f.Add(1, 'd'); };
       }, "a0b0c0", "a0b0c0d0"},
      {"removed and added again is called once", [](Recorder& f) {
         // The action stays set, so b does this again in the second dispatch. The order there
         // shows that b kept its place: had it been appended, the log would read "a0c0b0".
         f.actions_['b'] = [&f] { f.Remove(1, 'b'); f.Add(1, 'b'); };
       }, "a0b0c0", "a0b0c0"},
      {"a later handler removed and added again keeps its place", [](Recorder& f) {
         f.actions_['a'] = [&f] { f.Remove(1, 'c'); f.Add(1, 'c'); };
       }, "a0b0c0", "a0b0c0"},
      {"every handler removed", [](Recorder& f) {
         f.actions_['b'] = [&f] { f.Remove(1, 'a'); f.Remove(1, 'b'); f.Remove(1, 'c'); };
       }, "a0b0", ""},
      {"nested dispatch of the same key", [](Recorder& f) {
         // a logs a0, drops its action so that the inner dispatch does not recurse, and removes b.
         // The inner dispatch logs a5 and c5; the outer one then resumes, passes over b and logs
         // c0.
         f.actions_['a'] = [&f] { f.actions_.erase('a'); f.Remove(1, 'b'); f.bus_.DisPath(1, 5); };
       }, "a0a5c5c0", "a0c0"},
  };
  for (const auto& c : cases) {
    Recorder f;
    f.Add(1, 'a');
    f.Add(1, 'b');
    f.Add(1, 'c');
    c.arrange(f);
    EXPECT_EQ(f.Dispatch(1), c.first) << c.name;
    EXPECT_EQ(f.Dispatch(1), c.second) << c.name;
  }
}

TEST(DisPatcherBase, AThrowingHandlerEndsTheDispatchAndLeavesTheBusSound) {
  Recorder r;
  r.Add(1, 'a');
  r.Add(1, 'b');
  r.Add(1, 'c');
  // b removes a handler the walk has already passed and then throws, so the removal must take
  // effect although the walk never reaches its end. The later "b0c0" shows that a is gone and c,
  // never reached here, is still registered.
  r.actions_['b'] = [&] {
    r.Remove(1, 'a');
    throw std::runtime_error("handler failed");
  };
  EXPECT_THROW(r.bus_.DisPath(1, 0), std::runtime_error);
  EXPECT_EQ(r.log_, "a0b0");
  r.actions_.clear();
  EXPECT_EQ(r.Dispatch(1), "b0c0");
}

struct Listener {
  void On(const int& payload) { seen.push_back(payload); }
  std::vector<int> seen;
};

TEST(BusHandler, BoundMethodsAreEqualPerTarget) {
  Listener first;
  Listener second;
  TestBus bus;
  bus.AddEventListener(1, Handler::Bind<&Listener::On>(&first));
  bus.AddEventListener(1, Handler::Bind<&Listener::On>(&first));
  bus.AddEventListener(1, Handler::Bind<&Listener::On>(&second));
  bus.DisPath(1, 4);
  EXPECT_EQ(first.seen, std::vector<int>{4});
  EXPECT_EQ(second.seen, std::vector<int>{4});
  bus.RemoveEventListener(1, Handler::Bind<&Listener::On>(&first));
  bus.DisPath(1, 5);
  EXPECT_EQ(first.seen, std::vector<int>{4});
  EXPECT_EQ(second.seen, (std::vector<int>{4, 5}));
}

TEST(GameDispatcher, PayloadsTellTheirTypeAndNoneIsEmpty) {
  // The bus is shared and outlives this test, while the listener's closure refers to locals, so
  // the listener has to be removed before the test returns.
  auto& bus = GameDispatcher::Instance();
  EXPECT_EQ(&bus, &GameDispatcher::Instance());
  std::vector<std::string> seen;
  int target = 0;
  const GameDispatcher::OnActionHander listener(&target, nullptr, [&](const std::any& payload) {
    if (!payload.has_value()) {
      seen.push_back("none");
    } else if (const bool* flag = std::any_cast<bool>(&payload)) {
      seen.push_back(*flag ? "true" : "false");
    } else {
      seen.push_back("other");
    }
  });
  bus.AddEventListener(DisPatcherCommonClass::m_SendDataTeamRoleCheck, listener);
  bus.DisPath(DisPatcherCommonClass::m_SendDataTeamRoleCheck, true);
  bus.DisPath(DisPatcherCommonClass::m_SendDataTeamRoleCheck);
  // The payload is held as a float, so the pointer form of any_cast to bool gives null instead of
  // throwing, and the listener logs "other".
  bus.DisPath(DisPatcherCommonClass::m_SendDataTeamRoleCheck, 1.5f);
  bus.DisPath(DisPatcherCommonClass::m_OnGameOver, true);  // nobody listens
  bus.RemoveEventListener(DisPatcherCommonClass::m_SendDataTeamRoleCheck, listener);
  EXPECT_EQ(seen, (std::vector<std::string>{"true", "none", "other"}));
  EXPECT_FALSE(bus.HasListeners(DisPatcherCommonClass::m_SendDataTeamRoleCheck));
}

TEST(SocketDisPatcher, NoPayloadIsNoneNotEmpty) {
  SocketDisPatcher bus;
  std::vector<std::optional<Bytes>> seen;
  bus.AddEventListener(88, SocketDisPatcher::OnActionHander(&seen, nullptr, [&](const auto& p) { seen.push_back(p); }));
  bus.DisPath(88);
  bus.DisPath(88, Bytes{});
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_FALSE(seen[0].has_value());
  // An optional without a value never equals a Bytes, so this also proves that the second payload
  // was present.
  EXPECT_EQ(seen[1], Bytes{});
  UIDispatcher ui;
  ui.DisPath("nothing");  // a bus nobody uses still dispatches quietly
}

}  // namespace
}  // namespace Corvane
