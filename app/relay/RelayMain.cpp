// The relay service as a process: serves rooms on one address and port until SIGINT or SIGTERM.
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/relay/Flags.h"
#include "platform/log/Log.h"
#include "platform/simfw/relay/RelayServer.h"

namespace {

// As in the peer, the defaults shown here are repeated in main and have to be kept equal to them
// by hand.
constexpr const char* kUsage =
    "usage: football-relay [--address A] [--port P] [--port-file F] [--drop-after-ms N]\n"
    "                      [--join-lead-ticks N] [--delay-ms N] [--loss-percent N] [--loss-seed N]\n"
    "                      [--log-level L]\n"
    "  --address        numeric address to listen on (127.0.0.1)\n"
    "  --port           port to listen on (7350; 0: any free one)\n"
    "  --port-file      write the port listened on to this file once listening\n"
    "  --drop-after-ms  drop a member silent this long (5000)\n"
    "  --join-lead-ticks  a late joiner takes part this many ticks past the confirmed one (10)\n"
    "  --delay-ms, --loss-percent, --loss-seed  injected link conditions, each way (tests)\n";

// Writes the port so that a watcher never reads half a file.
bool WritePortFile(const std::filesystem::path& path, std::uint16_t port) {
  // The partial file lies in the same folder as the final one, so the rename stays within one file
  // system and puts the finished file in place in one step.
  const std::filesystem::path partial = path.string() + ".partial";
  {
    // The stream lives in a block of its own so that it is flushed and closed before the rename;
    // otherwise the final name could appear while the port is still in the buffer.
    std::ofstream file(partial);
    file << port << '\n';
    if (!file) return false;
  }
  std::error_code error;
  // The overload with an error code reports a failed rename through the return value instead of
  // throwing.
  std::filesystem::rename(partial, path, error);
  return !error;
}

}  // namespace

// Exit status: 0 after a stop signal or --help, 1 when the relay cannot listen or cannot write its
// port file, 2 for bad flags.
int main(int argc, char** argv) {
  app::Flags flags({argv + 1, argv + argc},
                   {"--address", "--port", "--port-file", "--drop-after-ms", "--join-lead-ticks", "--delay-ms",
                    "--loss-percent", "--loss-seed", "--log-level"},
                   {"--help"});
  if (flags.Has("--help")) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  simfw::relay::RelayServerConfig config;
  config.address = flags.Text("--address").value_or("127.0.0.1");
  // Unlike the peer's, this range includes 0, which lets the system pick a free port; from then on
  // only server.Port() tells the real one.
  config.port = static_cast<std::uint16_t>(flags.Number("--port", 0, 65535).value_or(7350));
  // Flags take milliseconds and the hub microseconds: the default 5000 becomes 5,000,000. The
  // delay below is converted the same way.
  config.hub.dropAfterMicros = flags.Number("--drop-after-ms", 1, 600'000).value_or(5000) * 1000;
  config.hub.joinLeadTicks = static_cast<int>(flags.Number("--join-lead-ticks", 0, 300).value_or(10));
  config.hub.conditions.delayMicros = flags.Number("--delay-ms", 0, 10'000).value_or(0) * 1000;
  config.hub.conditions.lossPercent = static_cast<int>(flags.Number("--loss-percent", 0, 90).value_or(0));
  config.hub.conditions.seed = static_cast<std::uint64_t>(flags.Number("--loss-seed", 0, INT64_MAX).value_or(1));
  const auto level = logging::ParseLevel(flags.Text("--log-level").value_or("info"));
  if (!flags.Error().empty() || !level) {
    std::fprintf(stderr, "football-relay: %s\n%s", flags.Error().empty() ? "bad --log-level" : flags.Error().c_str(),
                 kUsage);
    return 2;
  }
  logging::Init(*level);

  // The signals are taken by sigwait below, not by a handler.
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGINT);
  sigaddset(&stop, SIGTERM);
  // Blocked before the server exists, because threads inherit the mask of the thread that creates
  // them. A thread that left these signals open could receive SIGTERM with its default action,
  // which ends the process without reaching server.Stop().
  pthread_sigmask(SIG_BLOCK, &stop, nullptr);

  simfw::relay::RelayServer server(config);
  if (!server.Listen()) return 1;
  server.Start();
  std::printf("relay listening on %s:%u\n", config.address.c_str(), server.Port());
  // When stdout is a file or a pipe it is buffered in blocks, so without the flush the line would
  // stay unseen while the relay runs.
  std::fflush(stdout);
  // Written only after Listen and Start, so whoever sees the file can connect to the port in it.
  // The tests wait for just this.
  if (const auto portFile = flags.Text("--port-file"); portFile && !WritePortFile(*portFile, server.Port())) {
    spdlog::error("cannot write the port file {}", *portFile);
    return 1;
  }
  int signal = 0;
  // The main thread sleeps here while the server works. A signal that came since the mask was set
  // is still pending and is taken at once.
  sigwait(&stop, &signal);
  spdlog::info("relay: stopping on signal {}", signal);
  server.Stop();
  return 0;
}
