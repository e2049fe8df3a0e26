/*
 * Checks how the process-wide controller routes a message by its name: to a command if one is
 * registered, otherwise to the views that listen for that name. It also covers re-entrant
 * handlers, use from several threads and the text form of messages. Views are registered by raw
 * pointer and the controller outlives each test, so a view must be forgotten before it dies, and
 * the tests use separate message names.
 */
#include "framework/facade/Controller.h"

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "framework/facade/Message.h"

namespace Corvane {
namespace {

struct Recorder : IView {
  std::vector<std::string> seen;
  std::function<void(const IMessage&)> onMessage;
  void OnMessage(const IMessage& message) override {
    seen.push_back(message.Name());
    if (onMessage) onMessage(message);
  }
  // The controller is keyed by this address and lives on after the test, so without this call a
  // later message could reach a destroyed view.
  ~Recorder() override { Controller::Instance().ForgetView(this); }
};

struct CountingCommand : ControllerCommand {
  static inline int made = 0;
  static inline int executed = 0;
  static inline std::string lastBody;
  // Counts per object, unlike the static totals: an object used for two messages would reach 2 and
  // fail the check in Execute.
  int runs = 0;
  CountingCommand() { ++made; }
  void Execute(const IMessage& message) override {
    ++executed;
    ++runs;
    EXPECT_EQ(runs, 1);  // a fresh object for every message
    lastBody = Message::BodyText(message.Body());
  }
};

TEST(Controller, ACommandRunsOnAFreshObjectAndViewsDoNotSeeItsName) {
  CountingCommand::made = CountingCommand::executed = 0;  // earlier runs of this test counted too
  Controller& controller = Controller::Instance();
  Recorder view;
  // The view listens for both names, but while a command holds "Cmd.Both" that message goes to the
  // command alone.
  controller.RegisterViewCommand(&view, {"Cmd.Both", "Cmd.ViewOnly"});
  controller.RegisterCommand("Cmd.Both", CommandOf<CountingCommand>());
  EXPECT_TRUE(controller.HasCommand("Cmd.Both"));

  controller.ExecuteCommand(Message("Cmd.Both", std::string("one")));
  controller.ExecuteCommand(Message("Cmd.Both", 2));
  controller.ExecuteCommand(Message("Cmd.ViewOnly"));
  controller.ExecuteCommand(Message("Cmd.Nobody"));  // dropped
  EXPECT_EQ(CountingCommand::made, 2);
  EXPECT_EQ(CountingCommand::executed, 2);
  EXPECT_EQ(CountingCommand::lastBody, "2");
  EXPECT_EQ(view.seen, std::vector<std::string>{"Cmd.ViewOnly"});

  controller.RemoveCommand("Cmd.Both");
  EXPECT_FALSE(controller.HasCommand("Cmd.Both"));
  controller.ExecuteCommand(Message("Cmd.Both"));
  // The view's registration for "Cmd.Both" was kept while the command hid it, so removing the
  // command lets the same name through.
  EXPECT_EQ(view.seen, (std::vector<std::string>{"Cmd.ViewOnly", "Cmd.Both"}));
}

TEST(Controller, ViewNamesMergeAndAnEmptiedViewStaysButHearsNothing) {
  Controller& controller = Controller::Instance();
  Recorder first;
  Recorder second;
  controller.RegisterViewCommand(&first, {"V.a", "V.b"});
  // "V.b" is given a second time; the list must gain "V.c" alone and keep its order.
  controller.RegisterViewCommand(&first, {"V.b", "V.c"});
  controller.RegisterViewCommand(&second, {"V.c"});
  EXPECT_EQ(controller.ViewNames(&first), (std::vector<std::string>{"V.a", "V.b", "V.c"}));

  controller.ExecuteCommand(Message("V.c"));
  EXPECT_EQ(first.seen, std::vector<std::string>{"V.c"});
  EXPECT_EQ(second.seen, std::vector<std::string>{"V.c"});

  controller.RemoveViewCommand(&first, {"V.a", "V.b", "V.c", "V.unknown"});
  // An emptied view yields an empty list, whereas a forgotten one yields nullopt, as checked
  // further down.
  EXPECT_EQ(controller.ViewNames(&first), std::vector<std::string>{});
  controller.ExecuteCommand(Message("V.a"));
  EXPECT_EQ(first.seen, std::vector<std::string>{"V.c"});

  // The optional lets the view be destroyed in mid-test. Its address is saved first, and
  // afterwards serves purely as a lookup key.
  std::optional<Recorder> gone(std::in_place);
  IView* goneKey = &*gone;
  controller.RegisterViewCommand(goneKey, {"V.c"});
  gone.reset();  // a destroyed view is forgotten, never called
  EXPECT_EQ(controller.ViewNames(goneKey), std::nullopt);
  controller.ExecuteCommand(Message("V.c"));
  EXPECT_EQ(second.seen, (std::vector<std::string>{"V.c", "V.c"}));
}

TEST(Controller, HandlersMayRegisterAndSendFromInside) {
  Controller& controller = Controller::Instance();
  Recorder relay;
  Recorder sink;
  controller.RegisterViewCommand(&sink, {"R.second"});
  // Runs while "R.first" is still being dispatched, so the controller has to allow both a
  // registration and a nested send from within a view's handler.
  relay.onMessage = [&](const IMessage&) {
    controller.RegisterViewCommand(&sink, {"R.third"});
    controller.ExecuteCommand(Message("R.second"));
  };
  controller.RegisterViewCommand(&relay, {"R.first"});
  controller.ExecuteCommand(Message("R.first"));
  controller.ExecuteCommand(Message("R.third"));
  EXPECT_EQ(sink.seen, (std::vector<std::string>{"R.second", "R.third"}));
}

TEST(Controller, RegistrationAndDispatchFromSeveralThreads) {
  Controller& controller = Controller::Instance();
  struct Counting : IView {
    // Atomic because "T.all" sent by one thread can reach the views of the other threads at the
    // same time.
    std::atomic<int> heard{0};
    void OnMessage(const IMessage&) override { ++heard; }
  };
  constexpr int kThreads = 4;
  constexpr int kRounds = 200;
  // Built at full size and never resized: the controller holds pointers to the elements, and an
  // atomic member makes them impossible to move.
  std::vector<Counting> views(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&controller, &views, t] {
      const std::string own = "T.own" + std::to_string(t);
      for (int i = 0; i < kRounds; ++i) {
        controller.RegisterViewCommand(&views[t], {own, "T.all"});
        controller.ExecuteCommand(Message(own));
        controller.ExecuteCommand(Message("T.all"));
        controller.RemoveViewCommand(&views[t], {"T.all"});
        // Listening for a name does not make it a command.
        EXPECT_FALSE(controller.HasCommand(own));
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (Counting& view : views) {
    // That is 200 + 200 = 400. The count can be higher, since another thread's "T.all" may arrive
    // while this view is registered for it.
    EXPECT_GE(view.heard.load(), 2 * kRounds);  // its own name and its own "T.all" each round at least
    // Counting has no destructor that does this, unlike Recorder, so it must happen before the
    // vector goes.
    controller.ForgetView(&view);
  }
}

TEST(Message, TextFormHasThreeLines) {
  EXPECT_EQ(Message("Boot").ToString(), "Notification Name: Boot\nBody:null\nType:null");
  EXPECT_EQ(Message("Boot", std::string("Game"), "ini").ToString(), "Notification Name: Boot\nBody:Game\nType:ini");
  EXPECT_EQ(Message::BodyText(1.5), "1.5");
  EXPECT_EQ(Message::BodyText(true), "True");
  // A type with no text of its own is described by a text that contains its type name.
  struct Payload {};
  EXPECT_NE(Message::BodyText(Payload{}).find("Payload"), std::string::npos);
}

}  // namespace
}  // namespace Corvane
