/*
 * Runs the HTTP manager against a real server on the loopback address. SetUp starts the server on
 * its own thread and adds the manager to the facade; tests send a request, step the engine until
 * the manager is idle, and then look at the reply record, the log or a script result. The manager
 * takes one request at a time, so a test has to let the first finish before the next can be
 * accepted.
 */
#include "framework/network/NetWorkHttpManager.h"

#include <httplib.h>

#include <chrono>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include "framework/bindings/ScriptBinding.h"
#include "framework/facade/AppFacade.h"
#include "framework/facade/ManagerName.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/lua/LuaState.h"

namespace Corvane {
namespace {

using namespace std::chrono_literals;

class NetWorkHttpManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server.Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
    server.Get("/null", [](const httplib::Request&, httplib::Response& res) { res.set_content("null", "text/plain"); });
    server.Get("/fail", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
    server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
      std::this_thread::sleep_for(1500ms);
      res.set_content("late", "text/plain");
    });
    const auto big = [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(2048, 'x'), "text/plain");
    };
    server.Get("/big", big);
    server.Post("/big", big);
    server.Post("/form", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.get_param_value("a") + "&" + req.get_param_value("b"), "text/plain");
    });
    // The system picks a free port, so runs side by side do not collide. Binding comes before the
    // thread starts because Url needs the port number.
    port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    thread = std::thread([this] { server.listen_after_bind(); });
    // Waits about a second at most for the server thread to come up, so that requests and the
    // later stop meet a running server.
    for (int i = 0; i < 1000 && !server.is_running(); ++i) std::this_thread::sleep_for(1ms);
    engine::GameObject::Create(Facade::kManagerObjectName);
    http = AppFacade::Instance().AddManager<NetWorkHttpManager>(ManagerName::NetworkHttp);
    // TearDown removes the last sink with pop_back, so this one must stay the last added.
    spdlog::default_logger()->sinks().push_back(logs);
  }
  void TearDown() override {
    spdlog::default_logger()->sinks().pop_back();
    server.stop();
    thread.join();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
  void StepWhileBusy() {
    // Frames move the manager on while the sleep gives the transfer real time. After 2000 rounds,
    // at least 4 s, it gives up, so callers check the outcome themselves.
    for (int i = 0; i < 2000 && http->IsBusy(); ++i) {
      engine.Step(0.016F);
      std::this_thread::sleep_for(2ms);
    }
  }
  bool Logged(const std::string& text) {
    for (const std::string& line : logs->last_formatted())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  engine::Engine engine;
  httplib::Server server;
  std::thread thread;
  int port = 0;
  NetWorkHttpManager* http = nullptr;
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> logs = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64);
};

TEST_F(NetWorkHttpManagerTest, ReportsEachOutcomeThroughTheOneRecord) {
  http->maxReplyBytes = 1024;
  struct Case {
    const char* path;
    bool post;
    bool hasError;
    const char* errorPart;  // found in ErrorMsg
    const char* value;      // Value after the call: kept from before on errors
  };
  // Order matters: the record is reused, and an error leaves its Value alone. "/ok" comes first so
  // that the later failures can show "hello" still in place.
  const Case cases[] = {
      {"/ok", false, false, "", "hello"},
      {"/fail", false, true, "500", "hello"},
      {"/null", false, true, NetWorkHttpManager::kNullBodyError, "hello"},
      {"/slow", false, true, "", "hello"},  // timed out
      {"/big", false, true, "reply over 1024 bytes", "hello"},
      {"/big", true, true, "reply over 1024 bytes", "hello"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Short only where it is to run out; the rest must not time out on a busy machine.
    http->timeoutSeconds = std::string_view(c.path) == "/slow" ? 0.3 : NetWorkHttpManager::kDefaultTimeoutSeconds;
    std::optional<CallBackArgs> seen;
    ASSERT_TRUE(http->SendData(Url(c.path), [&](CallBackArgs& args) {
      EXPECT_FALSE(http->IsBusy());  // idle before the callback
      seen = args;
    }, c.post, {}));
    StepWhileBusy();
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->HasError, c.hasError);
    // An empty errorPart is found in any string, so for "/slow" the next check, that the message
    // is not empty, does the work.
    EXPECT_NE(seen->ErrorMsg.find(c.errorPart), std::string::npos) << seen->ErrorMsg;
    EXPECT_EQ(seen->ErrorMsg.empty(), !c.hasError);
    EXPECT_EQ(seen->Value, c.value);
  }
}

TEST_F(NetWorkHttpManagerTest, DropsARequestWhileBusyWithAWarning) {
  int first = 0;
  int second = 0;
  ASSERT_TRUE(http->SendData(Url("/ok"), [&](CallBackArgs&) { ++first; }, false, {}));
  // No frame runs between the two sends, so the manager is still busy with the first.
  EXPECT_FALSE(http->SendData(Url("/ok"), [&](CallBackArgs&) { ++second; }, false, {}));
  EXPECT_TRUE(Logged("busy"));
  StepWhileBusy();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);

  EXPECT_TRUE(http->AddValueToDic("k", "v"));
  EXPECT_FALSE(http->AddValueToDic("k", "w"));
  http->RemoveValueToDic("absent");
  EXPECT_EQ(http->GetDic().at("k"), "v");
}

TEST_F(NetWorkHttpManagerTest, ScriptsPostAFormAndReadTheRecord) {
  ::lua::LuaState state;
  BindFrameworkScriptClasses(state);
  // The raw string is split to insert the URL. The table at the end is posted as form fields, and
  // "/form" joins a and b with "&", which also shows that UTF-8 text survives both ways.
  const ::lua::CallResult sent = state.DoString(R"(
    result = nil
    LuaHelper.GetNetWorkHttpManager():SendData(")" + Url("/form") + R"(", function(args)
      result = tostring(args.HasError) .. ":" .. args.Value
    end, true, { a = "1", b = "球" }))");
  ASSERT_TRUE(sent.ok) << sent.error;
  StepWhileBusy();
  const ::lua::CallResult r = state.DoString("return result");
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.values.at(0).ToText(), "false:1&球");
  // GetDic hands scripts a copy: after ClearDic the copy still gives "v" while a new GetDic gives
  // nil, hence "vnil".
  const ::lua::CallResult form = state.DoString(R"(
    local m = LuaHelper.GetNetWorkHttpManager()
    m:AddValueToDic('k', 'v')
    local copy = m:GetDic()
    m:ClearDic()
    return copy.k .. tostring(m:GetDic().k))");
  ASSERT_TRUE(form.ok) << form.error;
  EXPECT_EQ(form.values.at(0).ToText(), "vnil");
}

}  // namespace
}  // namespace Corvane
