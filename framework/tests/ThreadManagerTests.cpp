/*
 * Tests ThreadManager's download jobs against a local HTTP server that can be told to stall or cut
 * off a file. A job names an event, a source URL and a target path; its progress and completion
 * events come back to the job's own callback while the engine steps frames. The tests therefore
 * queue jobs, step until the closing event arrives, then compare events and files. Jobs run in the
 * order they were added, which lets a good last job mark the end of the failing ones.
 */
#include "framework/threading/ThreadManager.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "framework/testing/PackageTree.h"
#include "framework/testing/ResourceServer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace Corvane {
namespace {

namespace fs = std::filesystem;
using testing::Fault;
using testing::PackageTree;
using testing::ResourceServer;

class ThreadManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder is named after the running test, so tests do not share files.
    root = testing::PackageTree::FreshFolder(std::string("threadmanager-") +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    PackageTree::WriteFile(root / "server/a.bin", PackageTree::Bytes(300000, 1));
    PackageTree::WriteFile(root / "server/b.bin", PackageTree::Bytes(1000, 2));
    server = std::make_unique<ResourceServer>(root / "server");
    engine = std::make_unique<engine::Engine>();
    threads = engine::GameObject::Create("GameManager")->AddComponent<ThreadManager>();
    // An idle second ends a stalled transfer; a busy machine pauses a sound one for less.
    threads->SetLimits({2.0, 1.0, 1 << 20});
  }
  // The engine, which holds the ThreadManager, goes before the server its jobs read from; the
  // folder goes last, once neither needs it.
  void TearDown() override {
    engine.reset();
    server.reset();
    fs::remove_all(root);
  }
  // Steps frames until `done` holds or a few seconds pass.
  template <class F>
  bool StepUntil(F done) {
    // The deadline is real time, as transfers do not follow the engine's 0.01 steps. The condition
    // is tested first, so one that already holds costs no frame, and the short sleep leaves the
    // worker time to run.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      engine->Step(0.01f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // The callback keeps a reference to the vector, which must outlive the last frame that can
  // deliver an event.
  ThreadManager::Callback Recorder(std::vector<NotiData>& into) {
    return [this, &into](const NotiData& data) {
      EXPECT_EQ(std::this_thread::get_id(), mainThread);
      into.push_back(data);
    };
  }

  fs::path root;
  std::unique_ptr<ResourceServer> server;
  std::unique_ptr<engine::Engine> engine;
  ThreadManager* threads = nullptr;
  std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(ThreadManagerTest, EachJobReportsToItsOwnCallbackOnTheMainThread) {
  std::vector<NotiData> first, second;
  threads->AddEvent({"UpdateDownload", {server->BaseUrl() + "a.bin", (root / "out/a.bin").string()}}, Recorder(first));
  threads->AddEvent({"UpdateExtract", {server->BaseUrl() + "b.bin", (root / "out/b.bin").string()}}, Recorder(second));
  // The closing event carries the job's own name, and its parameter is the target path. Anything
  // before it in the vector is progress.
  ASSERT_TRUE(StepUntil([&] { return !first.empty() && first.back().evName == "UpdateDownload" && !second.empty() &&
                                     second.back().evName == "UpdateExtract"; }));
  EXPECT_EQ(first.back().evParam, (root / "out/a.bin").string());
  EXPECT_EQ(second.back().evParam, (root / "out/b.bin").string());
  // Writing i + 1 < size() leaves out the closing event and avoids the unsigned wrap that size() -
  // 1 would give on an empty vector.
  for (std::size_t i = 0; i + 1 < first.size(); ++i) {
    EXPECT_EQ(first[i].evName, "UpdateProgress");
    EXPECT_NE(first[i].evParam.find(" kb/s"), std::string::npos) << first[i].evParam;
  }
  for (std::size_t i = 0; i + 1 < second.size(); ++i) EXPECT_EQ(second[i].evName, "ExtractProgress");
  EXPECT_EQ(PackageTree::Read(root / "out/a.bin"), PackageTree::Read(root / "server/a.bin"));
  EXPECT_EQ(PackageTree::Read(root / "out/b.bin"), PackageTree::Read(root / "server/b.bin"));
  // The second job was the last to start, so its target is the one still reported.
  EXPECT_EQ(threads->CurrDownFile(), (root / "out/b.bin").string());
}

TEST_F(ThreadManagerTest, FailingJobsAreLoggedAndTheNextJobRuns) {
  server->SetFault("a.bin", Fault::Stalled);
  server->SetFault("b.bin", Fault::Truncated);
  PackageTree::WriteFile(root / "out/keep.bin", "old");
  std::vector<NotiData> failed, good;
  const std::string keep = (root / "out/keep.bin").string();
  // Six ways to fail: an unknown event name, no parameters, an unsupported scheme, a file the
  // server lacks, a stalled transfer and a truncated one. Five of them aim at keep.bin, whose old
  // content must survive.
  for (const ThreadEvent& job : std::vector<ThreadEvent>{
           {"Unknown", {server->BaseUrl() + "a.bin", keep}},
           {"UpdateDownload", {}},
           {"UpdateDownload", {"ftp://127.0.0.1/x", keep}},
           {"UpdateDownload", {server->BaseUrl() + "missing.bin", keep}},
           {"UpdateDownload", {server->BaseUrl() + "a.bin", keep}},
           {"UpdateDownload", {server->BaseUrl() + "b.bin", keep}},
       })
    threads->AddEvent(job, Recorder(failed));
  server->SetFault("c.bin", Fault::None);
  PackageTree::WriteFile(root / "server/c.bin", "fresh");
  threads->AddEvent({"UpdateDownload", {server->BaseUrl() + "c.bin", (root / "out/c.bin").string()}}, Recorder(good));
  ASSERT_TRUE(StepUntil([&] { return !good.empty() && good.back().evName == "UpdateDownload"; }));
  // A transfer that breaks off may have reported progress already, so the vector need not be
  // empty; it just must not hold a completion.
  for (const NotiData& data : failed) EXPECT_EQ(data.evName, "UpdateProgress");
  EXPECT_EQ(PackageTree::Read(root / "out/keep.bin"), "old");
  // Data on its way is kept in a .part file beside the target, and a failed job must not leave it
  // behind.
  EXPECT_FALSE(fs::exists(root / "out/keep.bin.part"));
  EXPECT_EQ(PackageTree::Read(root / "out/c.bin"), "fresh");
}

TEST_F(ThreadManagerTest, CloseJoinsAndDropsQueuedJobs) {
  // With a.bin stalled the first job cannot complete, so a completion event in seen would be wrong
  // whatever the timing.
  server->SetFault("a.bin", Fault::Stalled);
  std::vector<NotiData> seen;
  for (int i = 0; i < 5; ++i)
    threads->AddEvent({"UpdateDownload", {server->BaseUrl() + "a.bin", (root / "out/a.bin").string()}}, Recorder(seen));
  threads->Close();
  // Closing again must do no harm, and a job added afterwards is dropped: b.bin has no fault set,
  // so only the closed manager keeps it from being written.
  threads->Close();
  threads->AddEvent({"UpdateDownload", {server->BaseUrl() + "b.bin", (root / "out/b.bin").string()}}, Recorder(seen));
  engine->Step(0.01f);
  for (const NotiData& data : seen) EXPECT_NE(data.evName, "UpdateDownload");
  EXPECT_FALSE(fs::exists(root / "out/b.bin"));
}

}  // namespace
}  // namespace Corvane
