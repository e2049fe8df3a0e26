/*
 * Runs the identity check client against an HTTP server on the loopback interface and checks the
 * request it sends, the number it hands back for a reply, and what happens without a usable
 * answer. The server's handler runs on another thread, so the recorded request, the prepared reply
 * and the stall switch are shared under one mutex. A test first sets the reply with Answer, then
 * sends through Verify, which steps engine frames until the request has ended and returns what the
 * callback got. Teardown releases a stalled handler before it stops the server.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include <httplib.h>

#include "framework/platformsdk/RealNameAuthentication.h"
#include "platform/engine/Engine.h"
#include "platform/engine/tests/TestSupport.h"

namespace Corvane {
namespace {

constexpr const char* kDummyAppCode = "00000000000000000000000000000000";

// A loopback identity API that checks the request and answers what the test set.
class RealNameAuthenticationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server.Post("/chinadatapay/1882", [this](const httplib::Request& req, httplib::Response& res) {
      // The reply is copied when the request arrives, before any stall, so an Answer made while
      // the handler waits counts only for later requests.
      std::string body;
      {
        std::lock_guard lock(mutex);
        seen = req.method + " " + req.path + " | " + req.get_header_value("Authorization") + " | " +
               req.get_header_value("Content-Type") + " | " + req.body;
        res.status = status;
        body = reply;
      }
      {
        // Waiting gives the mutex up, so the test thread can still call Stall, Answer and Seen
        // while the handler is held here.
        std::unique_lock lock(mutex);
        released.wait(lock, [this] { return !stall; });
      }
      res.set_content(body, "application/json");
    });
    port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    // The port is bound before the thread starts, so it is already known when m_Host is built
    // below.
    thread = std::thread([this] { server.listen_after_bind(); });
    for (int i = 0; i < 1000 && !server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    auth.m_Host = "http://127.0.0.1:" + std::to_string(port);
    auth.m_AppCode = kDummyAppCode;
  }
  void TearDown() override {
    // A handler still waiting would keep the server thread from ending, and the join below would
    // hang.
    Stall(false);
    server.stop();
    thread.join();
  }
  // Sends one request; the callback value once the request ended.
  std::optional<int> Verify(const std::string& idcard, const std::string& name) {
    // Empty means that the callback never ran, which is not the same as a callback with 0.
    std::optional<int> got;
    auth.Authentication(idcard, name, [&](int value) { got = value; });
    StepUntilDone();
    return got;
  }
  // Steps frames until the last request ended (bounded); its callback runs in that frame.
  void StepUntilDone() {
    // Each round sleeps at least 2 ms, so the limit is 3 seconds or more of real time; without a
    // request the loop ends at once.
    for (int i = 0; i < 1500 && auth.m_HttpRequest && !auth.m_HttpRequest->IsDone(); ++i) {
      engine.Step(0.016f);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  // The default puts the status back to 200 after an earlier error reply.
  void Answer(std::string body, int code = 200) {
    std::lock_guard lock(mutex);
    reply = std::move(body);
    status = code;
  }
  // A stalled server answers nothing until it is released.
  void Stall(bool on) {
    {
      std::lock_guard lock(mutex);
      stall = on;
    }
    released.notify_all();
  }
  std::string Seen() {
    std::lock_guard lock(mutex);
    return seen;
  }

  engine::testing_support::LogCapture log;
  engine::Engine engine;
  RealNameAuthentication auth;
  httplib::Server server;
  std::thread thread;
  int port = 0;
  std::mutex mutex;
  std::string seen;
  std::condition_variable released;
  bool stall = false;
  std::string reply;
  int status = 200;
};

// A space, & or = inside a value must be escaped, while the form's own separators stay bare. The
// space becomes %20, not +, and each Chinese character becomes its three UTF-8 bytes.
TEST_F(RealNameAuthenticationTest, RequestIsAnEncodedFormWithTheAccessCode) {
  Answer(R"({"code":"10000","message":"ok","data":{"result":"1"},"seqNo":"s1"})");
  EXPECT_EQ(Verify("11010119900307 42X", "张三&x=1"), 1);
  EXPECT_EQ(Seen(), std::string("POST /chinadatapay/1882 | APPCODE ") + kDummyAppCode +
                        " | application/x-www-form-urlencoded; charset=UTF-8 | "
                        "idcard=11010119900307%2042X&name=%E5%BC%A0%E4%B8%89%26x%3D1");
  EXPECT_NE(log.Text().find("10000   ok   1   s1"), std::string::npos);
  EXPECT_EQ(log.Text().find(kDummyAppCode), std::string::npos);
}

// Code 10000 passes the result on, sent as text or as a number; 10001 and 90000 give 4 in place of
// a readable result, and the unreadable replies give 0. A 0 from Verify, not an empty value, also
// shows that the callback ran.
TEST_F(RealNameAuthenticationTest, RepliesGiveTheResultFourOrZero) {
  struct Case {
    const char* body;
    int status;
    int expected;
  };
  const Case cases[] = {
      {R"({"code":"10000","message":"m","data":{"result":"1"},"seqNo":"q"})", 200, 1},
      {R"({"code":"10000","message":"m","data":{"result":"3"},"seqNo":"q"})", 200, 3},
      {R"({"code":10000,"message":"m","data":{"result":2}})", 200, 2},
      {R"({"code":"10001","message":"m","data":{"result":"1"},"seqNo":"q"})", 200, 4},
      {R"({"code":"90000","message":"m","data":{"result":"7"}})", 500, 4},  // error status, still read
      {R"({"code":"10001","message":"m","data":{"result":""}})", 200, 0},   // result read first
      {R"({"code":"10000","message":"m"})", 200, 0},                        // no data
      {R"({"code":"x","message":"m","data":{"result":"1"}})", 200, 0},
      {"<html>bad gateway</html>", 502, 0},
      {"null", 200, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    Answer(c.body, c.status);
    EXPECT_EQ(Verify("1", "n"), c.expected);
  }
  EXPECT_NE(log.Text().find("身份证信息错误"), std::string::npos);
}

TEST_F(RealNameAuthenticationTest, NoAnswerCallsNothingAndTheFrameGoesOn) {
  const double usual = auth.m_TimeoutSeconds;
  // Shorter than the limit of StepUntilDone, so the timeout ends the request first. The 500 ms
  // check below is shorter still, so a call that blocked until the timeout would fail it.
  auth.m_TimeoutSeconds = 1.0;
  Stall(true);
  Answer(R"({"code":"10000","data":{"result":"1"}})");
  const auto start = std::chrono::steady_clock::now();
  bool called = false;
  auth.Authentication("1", "n", [&](int) { called = true; });
  engine.Step(0.016f);  // the request runs beside the frame
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
  StepUntilDone();
  EXPECT_TRUE(auth.m_HttpRequest->IsDone());
  EXPECT_FALSE(called);
  Stall(false);
  auth.m_TimeoutSeconds = usual;  // the answers below must not time out on a busy machine

  Answer(std::string(RealNameAuthentication::kMaxReplyBytes + 1, ' '));  // over the cap
  EXPECT_EQ(Verify("1", "n"), std::nullopt);
  EXPECT_NE(auth.m_HttpRequest->Error().find("reply over"), std::string::npos);

  Answer(R"({"code":"10000","data":{"result":"1"}})");
  auth.Authentication("1", "n", {});  // no callback: still sent
  StepUntilDone();
  // The missing message logs as empty text, so two separators of three spaces meet between the
  // code and the result.
  EXPECT_NE(log.Text().find("10000      1"), std::string::npos);
}

TEST_F(RealNameAuthenticationTest, PlainHttpOnlyToLoopback) {
  Answer(R"({"code":"10000","data":{"result":"1"}})");
  auth.m_Host = "http://id.example.invalid";
  bool called = false;
  // No frame is stepped before the checks, so the refusal and its log line must come from the call
  // itself.
  auth.Authentication("1", "n", [&](int) { called = true; });
  EXPECT_FALSE(called);
  EXPECT_EQ(Seen(), "");
  EXPECT_NE(log.Text().find("https"), std::string::npos);
  auth.m_Host = "http://localhost:" + std::to_string(port);
  EXPECT_EQ(Verify("1", "n"), 1);
}

}  // namespace
}  // namespace Corvane
