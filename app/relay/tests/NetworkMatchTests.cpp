// Whole matches of the real simulation between processes on loopback: a relay process and peer
// processes, each with its seeded bots. Every verified tick's checksum is compared between peers.
#include "app/relay/NetworkMatch.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// Handed to posix_spawn so that the children run with the environment of the test process.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A child process with its stdout and stderr in a file; killed if still running when destroyed.
class Process {
 public:
  // The argv array points into the strings of `args`, so `args` must not change once the pointers
  // are collected. The child has its own copy by the time posix_spawn returns, which is why both
  // may be locals.
  Process(const std::string& program, std::vector<std::string> args, const fs::path& output) : output_(output) {
    args.insert(args.begin(), program);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Stderr becomes a duplicate of stdout rather than a second opening of the file, so both share
    // one write position and cannot overwrite each other.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    // posix_spawn returns its error number directly. After a failure pid_ is -1, which Started()
    // reports and the destructor checks.
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Process() {
    // Once status_ is set the child has been reaped and its pid may belong to another process, so
    // nothing may be sent to it any more.
    if (pid_ > 0 && !status_) {
      kill(pid_, SIGCONT);
      kill(pid_, SIGKILL);
      // Waiting after the kill reaps the child, so that no zombie is left behind.
      Wait(std::chrono::seconds(10));
    }
  }
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  void Signal(int signal) const { kill(pid_, signal); }
  // The exit status once it ended within `limit`; -1 for a signal, none when it still runs.
  std::optional<int> Wait(Clock::duration limit) {
    const auto deadline = Clock::now() + limit;
    // The status is kept because waitpid gives it only once; later calls return the stored one at
    // once. The child is polled before the clock is looked at, so even a limit of zero notices a
    // child that has already ended.
    while (!status_) {
      int raw = 0;
      if (waitpid(pid_, &raw, WNOHANG) == pid_) {
        status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
      } else if (Clock::now() >= deadline) {
        break;
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    }
    return status_;
  }
  // Reads the file as it stands, so it also works while the child is still writing.
  [[nodiscard]] std::string Output() const {
    std::ifstream file(output_);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }
  [[nodiscard]] bool Started() const noexcept { return pid_ > 0; }

 private:
  fs::path output_;
  pid_t pid_ = -1;
  std::optional<int> status_;
};

// Checksums are kept as text since they are only compared. Reading stops at the first line that
// does not give both a tick and a checksum, and a tick listed twice keeps its last checksum.
std::map<int, std::string> ReadChecksums(const fs::path& file) {
  std::map<int, std::string> checksums;
  std::ifstream in(file);
  int tick = 0;
  std::string checksum;
  while (in >> tick >> checksum) checksums[tick] = checksum;
  return checksums;
}

// When `common` is 0, `first` keeps its 0 and means nothing.
struct Comparison {
  int common = 0;
  int differing = 0;
  int first = 0;  // the first tick both have
};

// Looks only at ticks found in both maps, for peers that did not verify the same stretch of the
// match. With a = {1:x, 2:y, 3:z} and b = {2:y, 3:w, 4:v} the ticks 2 and 3 are common, the first
// is 2, and one differs.
Comparison Compare(const std::map<int, std::string>& a, const std::map<int, std::string>& b) {
  Comparison c;
  for (const auto& [tick, checksum] : b) {
    const auto found = a.find(tick);
    if (found == a.end()) continue;
    // The map is walked in rising order of ticks, so the first match found is the lowest common
    // tick.
    if (c.common++ == 0) c.first = tick;
    c.differing += found->second != checksum ? 1 : 0;
  }
  return c;
}

// A relay process on a free port and a folder for the run.
class RelayRun {
 public:
  explicit RelayRun(std::vector<std::string> relayArgs = {}) {
    // The process id and the test's name keep runs that go on side by side out of each other's
    // folders.
    folder_ = fs::temp_directory_path() / ("network-match-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    // Port 0 lets every run have a relay of its own; the real port comes back through the file.
    relayArgs.insert(relayArgs.end(), {"--port", "0", "--port-file", (folder_ / "port").string()});
    relay_ = std::make_unique<Process>(FOOTBALL_RELAY, relayArgs, folder_ / "relay.log");
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (!fs::exists(folder_ / "port") && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // If the relay never wrote the file, the read fails and port_ stays 0, which is what a test
    // can check before it starts peers.
    std::ifstream(folder_ / "port") >> port_;
  }
  ~RelayRun() {
    // A test may have left the relay stopped with SIGSTOP, and a stopped process does not act on
    // SIGTERM until it is continued.
    relay_->Signal(SIGCONT);
    relay_->Signal(SIGTERM);
    relay_->Wait(std::chrono::seconds(10));
    // After a failure the folder is kept, with the logs and checksums needed to look into it.
    if (!::testing::Test::HasFailure()) fs::remove_all(folder_);
  }
  // The name picks both the log and the checksum file, so two peers of one run need different
  // names, also when one takes the place of the other.
  std::unique_ptr<Process> Peer(const std::string& name, std::vector<std::string> args) {
    args.insert(args.end(), {"--port", std::to_string(port_), "--checksums", Checksums(name).string()});
    return std::make_unique<Process>(FOOTBALL_PEER, args, folder_ / (name + ".log"));
  }
  [[nodiscard]] fs::path Checksums(const std::string& name) const { return folder_ / (name + ".checksums"); }
  [[nodiscard]] Process& Relay() { return *relay_; }
  [[nodiscard]] int Port() const noexcept { return port_; }

 private:
  fs::path folder_;
  std::unique_ptr<Process> relay_;
  int port_ = 0;
};

// Only the room's creator sets the match, and either peer may get there first, so both are given
// the same settings.
const std::vector<std::string> kMatch = {"--room", "final", "--red", "1", "--blue", "1", "--seed", "7", "--half-seconds", "6"};

std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

TEST(NetworkMatch, TwoPeerProcessesPlayAWholeMatchWithEqualChecksumsOnEveryVerifiedTick) {
  RelayRun run;
  ASSERT_GT(run.Port(), 0) << run.Relay().Output();
  // The peers are declared after `run` and so destroyed before it: when an assertion leaves the
  // test early they are killed first, then the relay is stopped.
  auto red = run.Peer("red", kMatch);
  auto blue = run.Peer("blue", kMatch);
  ASSERT_EQ(red->Wait(std::chrono::seconds(120)), 0) << red->Output();
  ASSERT_EQ(blue->Wait(std::chrono::seconds(120)), 0) << blue->Output();

  const auto a = ReadChecksums(run.Checksums("red"));
  const auto b = ReadChecksums(run.Checksums("blue"));
  // Two empty maps would be equal too, so the size is checked as well as the equality.
  EXPECT_GT(a.size(), 800U) << "a whole match";
  EXPECT_EQ(a, b) << "every verified tick alike";
  for (const auto* output : {&red, &blue}) {
    const std::string text = (*output)->Output();
    EXPECT_NE(text.find("game over: red"), std::string::npos) << text;
    // Ties the story to the file: the checksum printed must be that of the last tick written.
    EXPECT_NE(text.find("checksum " + a.rbegin()->second), std::string::npos) << text;
    EXPECT_NE(text.find("views: 2 of 2 roles bound to their models, ball shown, 0 steps off the match"),
              std::string::npos)
        << text;
  }
}

// The dummy lines of a peer's story, in order.
std::vector<std::string> DummyLines(const std::string& output) {
  std::vector<std::string> lines;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);)
    if (line.find("] dummy ") != std::string::npos) lines.push_back(line);
  return lines;
}

TEST(NetworkMatch, DummiesOfTheDebugManagerAreTheSameOnEveryPeer) {
  RelayRun run;
  // Two players a process, one seat of each left free for the dummies.
  const std::vector<std::string> args = {"--room", "dummies", "--red", "2", "--blue", "2", "--seed", "3",
                                         "--half-seconds", "3", "--players", "2", "--empty-seats", "1",
                                         "--debug-dummies", "40:team,41:enemy,60:delete,61:delete"};
  // Two processes with two slots each fill the four places of a 2 against 2 match. One slot of
  // each stays empty, which leaves two bots playing and two seats for dummies.
  auto first = run.Peer("first", args);
  auto second = run.Peer("second", args);
  ASSERT_EQ(first->Wait(std::chrono::seconds(120)), 0) << first->Output();
  ASSERT_EQ(second->Wait(std::chrono::seconds(120)), 0) << second->Output();
  const auto lines = DummyLines(first->Output());
  EXPECT_GE(lines.size(), 2U) << first->Output();
  EXPECT_NE(lines.front().find("joins"), std::string::npos);
  // The lines are compared whole and in order, so a dummy that joins at another moment on one peer
  // shows up here as well as in the checksums.
  EXPECT_EQ(DummyLines(second->Output()), lines);
  EXPECT_EQ(ReadChecksums(run.Checksums("first")), ReadChecksums(run.Checksums("second")));
}

TEST(NetworkMatch, AKilledPeerRejoinsAndAgreesFromItsRejoinOn) {
  RelayRun run;
  // Paced so that the rejoiner, a process yet to start, still has seconds of the match to verify
  // with red, also under sanitizers on a busy machine.
  const std::vector<std::string> paced = With(kMatch, {"--ticks-per-second", "100"});
  auto red = run.Peer("red", paced);
  auto blue = run.Peer("blue", paced);
  // Kill blue a while into the match.
  const auto deadline = Clock::now() + std::chrono::seconds(60);
  // Counts the ticks in the file while blue is still writing it, so the kill falls into a running
  // match however slowly the processes started.
  while (ReadChecksums(run.Checksums("blue")).size() < 200 && Clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // SIGKILL cannot be caught, so blue has no chance to leave the room or finish its files.
  blue->Signal(SIGKILL);
  blue->Wait(std::chrono::seconds(10));
  const auto killed = ReadChecksums(run.Checksums("blue"));
  // Tells a loop that ran out of time from one that saw enough ticks, and makes sure that `killed`
  // has a last entry for the check below.
  ASSERT_GE(killed.size(), 200U);

  auto rejoined = run.Peer("rejoined", With(paced, {"--slots", "1"}));
  ASSERT_EQ(rejoined->Wait(std::chrono::seconds(120)), 0) << rejoined->Output();
  ASSERT_EQ(red->Wait(std::chrono::seconds(120)), 0) << red->Output();
  EXPECT_NE(rejoined->Output().find("rejoined the match at tick"), std::string::npos) << rejoined->Output();

  const auto a = ReadChecksums(run.Checksums("red"));
  const auto before = Compare(a, killed);
  EXPECT_EQ(before.differing, 0) << "before the kill";
  const auto after = ReadChecksums(run.Checksums("rejoined"));
  const auto agreement = Compare(a, after);
  EXPECT_GT(agreement.first, killed.rbegin()->first) << "the rejoiner starts after the kill";
  // Compare skips ticks that red lacks; a count equal to the rejoiner's whole file shows that none
  // was skipped.
  EXPECT_EQ(agreement.common, static_cast<int>(after.size())) << "red verified every tick the rejoiner did";
  // At 100 ticks per second, more than 300 common ticks are over three seconds of play, so the
  // agreement does not rest on a handful of ticks.
  EXPECT_GT(agreement.common, 300);
  EXPECT_EQ(agreement.differing, 0) << "from the rejoin on";
  EXPECT_EQ(a.rbegin()->first, after.rbegin()->first) << "both saw the end";
}

TEST(NetworkMatch, AStalledRelayTimesThePeersOutIntoTheInGameDropPath) {
  RelayRun run;
  const std::vector<std::string> paced = With(kMatch, {"--ticks-per-second", "60", "--timeout-ms", "1000"});
  auto red = run.Peer("red", paced);
  auto blue = run.Peer("blue", paced);
  const auto deadline = Clock::now() + std::chrono::seconds(60);
  // At 60 ticks per second this is about one second of play, enough to be in the match and not in
  // the connection screens when the relay stops.
  while (ReadChecksums(run.Checksums("red")).size() < 60 && Clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  run.Relay().Signal(SIGSTOP);  // the relay hangs: the sockets stay open, nothing comes
  EXPECT_EQ(red->Wait(std::chrono::seconds(30)), 3) << red->Output();
  EXPECT_EQ(blue->Wait(std::chrono::seconds(30)), 3) << blue->Output();
  EXPECT_NE(red->Output().find("link lost (10006): timeout"), std::string::npos) << red->Output();
  // The peers may stop at different ticks, so only the common ones are compared. The bound of 50
  // lies below the 60 red had, which leaves room for blue to be a little behind.
  const auto c = Compare(ReadChecksums(run.Checksums("red")), ReadChecksums(run.Checksums("blue")));
  EXPECT_GT(c.common, 50);
  EXPECT_EQ(c.differing, 0);
}

TEST(NetworkMatch, APeerWithNoRelayReportsTheDropWhileConnecting) {
  RelayRun run;
  run.Relay().Signal(SIGTERM);
  // The relay has to be gone before the peer starts. Its port was in use a moment ago and now has
  // no listener, so the connection attempt itself fails.
  run.Relay().Wait(std::chrono::seconds(10));
  auto lonely = run.Peer("lonely", With(kMatch, {"--timeout-ms", "500"}));
  EXPECT_EQ(lonely->Wait(std::chrono::seconds(30)), 4) << lonely->Output();
  EXPECT_NE(lonely->Output().find("link lost (10005): connect failed"), std::string::npos) << lonely->Output();
}

}  // namespace
