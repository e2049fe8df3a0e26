/*
 * Exercises WebRequest against an HTTP server on the loopback address that runs in its own thread.
 * Requests finish in one of two ways here: the test steps engine frames until IsDone, or it blocks
 * in Wait. The handlers echo what they receive, send a reply of known size or delay, so the tests
 * can check encoding, timeouts and the reply cap. SetUp has the server listening before a test
 * body starts, and TearDown stops it before joining the thread.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <httplib.h>

#include "platform/engine/Engine.h"
#include "platform/engine/WebRequest.h"

namespace engine {
namespace {

// A loopback server with a few fixed answers.
class WebRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server.Get("/files.txt", [](const httplib::Request&, httplib::Response& res) { res.set_content("a|b|3\n", "text/plain"); });
    // Joins the decoded form fields and the header into one string, so a single comparison covers
    // all three.
    server.Post("/verify", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.get_param_value("idcard") + "," + req.get_param_value("name") + "," +
                          req.get_header_value("Authorization"),
                      "text/plain");
    });
    // Returns the body undecoded, which makes the field order and the percent encoding visible.
    server.Post("/body", [](const httplib::Request& req, httplib::Response& res) { res.set_content(req.body, "text/plain"); });
    // A reply of 1000 bytes to both methods.
    const auto big = [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(1000, 'x'), "text/plain");
    };
    server.Get("/big", big);
    server.Post("/big", big);
    server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      res.set_content("late", "text/plain");
    });
    // Binding happens before the thread starts, so the port is known to Url and connections can be
    // made once listening begins.
    port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    thread = std::thread([this] { server.listen_after_bind(); });
    // Waits in 1 ms naps, about a second at least, for the listening thread to come up.
    for (int i = 0; i < 1000 && !server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  void TearDown() override {
    // Stopping makes listen_after_bind return; without it the join would wait forever.
    server.stop();
    thread.join();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
  // Steps frames until the request is done (bounded).
  void StepUntilDone(const WebRequest& request) {
    // The naps alone add up to 4 s of real time, well past the 1.5 s of the slow handler, so a
    // stuck request ends the loop instead of hanging the test.
    for (int i = 0; i < 2000 && !request.IsDone(); ++i) {
      engine.Step(0.016f);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  Engine engine;
  httplib::Server server;
  std::thread thread;
  int port = 0;
};

TEST_F(WebRequestTest, GetAndFormPostCompleteOnTheMainThread) {
  auto get = WebRequest::Get(Url("/files.txt"), {});
  EXPECT_FALSE(get->IsDone());
  // A plain bool without a lock: the callback is expected on this thread, during StepUntilDone.
  bool called = false;
  get->OnCompleted([&](AsyncOperation&) { called = true; });
  StepUntilDone(*get);
  ASSERT_TRUE(get->Succeeded()) << get->Error();
  EXPECT_TRUE(called);
  EXPECT_EQ(get->ResponseCode(), 200);
  EXPECT_EQ(get->Text(), "a|b|3\n");

  WebRequest::Options options;
  options.headers = {{"Authorization", "APPCODE secret"}};
  auto post = WebRequest::PostForm(Url("/verify"), {{"idcard", "110"}, {"name", "\xE5\xBC\xA0"}}, options);
  post->Wait();  // synchronous use
  ASSERT_TRUE(post->Succeeded()) << post->Error();
  EXPECT_EQ(post->Text(), "110,\xE5\xBC\xA0,APPCODE secret");

  // The fields go in the order given, names encoded as values are.
  auto ordered = WebRequest::PostForm(Url("/body"), {{"z", "1"}, {"a&b", "x y"}}, {});
  ordered->Wait();
  // The & inside a name becomes %26 so it cannot split the field, and the space becomes %20, not
  // +.
  EXPECT_EQ(ordered->Text(), "z=1&a%26b=x%20y");
}

TEST_F(WebRequestTest, FailuresCompleteWithAnErrorOrStatus) {
  auto missing = WebRequest::Get(Url("/nothing"), {});
  missing->Wait();
  EXPECT_FALSE(missing->Succeeded());
  EXPECT_EQ(missing->ResponseCode(), 404);
  // A 404 is still a complete reply: the request has not succeeded, but the status tells why and
  // Error stays empty.
  EXPECT_TRUE(missing->Error().empty());

  WebRequest::Options quick;
  // Far below the 1.5 s the slow handler takes, so no status arrives and the code stays 0.
  quick.timeoutSeconds = 0.2;
  auto slow = WebRequest::Get(Url("/slow"), quick);
  StepUntilDone(*slow);
  EXPECT_TRUE(slow->IsDone());
  EXPECT_FALSE(slow->Error().empty());
  EXPECT_EQ(slow->ResponseCode(), 0);

  auto refused = WebRequest::Get("http://127.0.0.1:1/x", quick);
  refused->Wait();
  EXPECT_FALSE(refused->Error().empty());

  // A scheme that is not HTTP, a missing host and a missing scheme: one frame must be enough to
  // report each.
  for (const char* bad : {"ftp://127.0.0.1/x", "http://", "127.0.0.1/x"}) {
    auto request = WebRequest::Get(bad, quick);
    engine.Step(0.016f);
    EXPECT_TRUE(request->IsDone()) << bad;
    EXPECT_FALSE(request->Error().empty()) << bad;
  }
}

TEST_F(WebRequestTest, EveryMethodHoldsNoMoreReplyThanItsCap) {
  WebRequest::Options capped;
  // One byte less than the reply; the second option set equals it, which shows that the cap itself
  // is still allowed.
  capped.maxReplyBytes = 999;
  WebRequest::Options exact;
  exact.maxReplyBytes = 1000;
  for (const WebRequest::Options& options : {capped, exact}) {
    // All three are created before the first Wait, so they may overlap.
    const std::shared_ptr<WebRequest> requests[] = {
        WebRequest::Get(Url("/big"), options),
        WebRequest::PostForm(Url("/big"), {{"a", "1"}}, options),
        WebRequest::Post(Url("/big"), "{}", "application/json", options),
    };
    for (const auto& request : requests) {
      request->Wait();
      if (options.maxReplyBytes < 1000) {
        // Going over the cap drops the whole reply, status included, so no cut-off text can pass
        // for a full one.
        EXPECT_EQ(request->Error(), "reply over 999 bytes");
        EXPECT_EQ(request->ResponseCode(), 0);
        EXPECT_TRUE(request->Text().empty());
      } else {
        ASSERT_TRUE(request->Succeeded()) << request->Error();
        EXPECT_EQ(request->Text().size(), 1000u);
      }
    }
  }
}

}  // namespace
}  // namespace engine
