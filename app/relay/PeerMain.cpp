// A headless peer of a match over the relay service: its seeded bots play their slots until the
// match ends or the link is lost. Exit status: 0 the match ended, 3 the link was lost in the match
// (10006), 4 it dropped while connecting (10005), 2 bad options.
#include <cstdio>
#include <string>
#include <vector>

#include "app/relay/Flags.h"
#include "app/relay/NetworkMatch.h"
#include "framework/config/AppConst.h"
#include "platform/log/Log.h"

namespace {

// The defaults in parentheses are typed by hand and repeat those of NetworkMatchOptions and of the
// value_or calls in main, so a default that changes has to change in each place.
constexpr const char* kUsage =
    "usage: football-peer [--host H] [--port P] [--region R] [--room NAME] [--players N] [--slots A,B,...]\n"
    "                     [--red N] [--blue N] [--seed N] [--half-seconds N] [--ticks-per-second N]\n"
    "                     [--timeout-ms N] [--checksums FILE] [--log-level L]\n"
    "                     [--empty-seats N] [--debug-dummies PLAN]\n"
    "  --host, --port    the relay (127.0.0.1:7350)\n"
    "  --region, --room  the room to join or create (local, match)\n"
    "  --players         players of this process (1); --slots: the slots to ask for\n"
    "  --red, --blue, --seed, --half-seconds  the match of a room this peer creates (1, 1, 1, the data's)\n"
    "  --ticks-per-second  pace (0: as fast as the relay confirms)\n"
    "  --timeout-ms      a relay silent this long is lost (5000)\n"
    "  --checksums       write each verified tick's checksum to FILE\n"
    "  --empty-seats     this process's last N slots take no player: room for dummies (0)\n"
    "  --debug-dummies   debug mode: add and remove dummy roles beside this process's first player,\n"
    "                    PLAN a list of TICK:team, TICK:enemy or TICK:delete (e.g. 90:team,91:delete)\n";

// Cuts the text at its commas and gives nothing as soon as one part is not a plain number of one
// or two digits. For "0,12" the first comma is at 1, which gives 0 and moves `at` to 2; no comma
// follows, so the end of the text (4) closes the part "12", and `at` becomes 5, which ends the
// loop. Duplicates pass, and the numbers are not compared with the team sizes here.
std::optional<std::vector<int>> Slots(const std::string& text) {
  std::vector<int> slots;
  std::size_t at = 0;
  // The bound is inclusive so that an empty text, or the empty part after a trailing comma, still
  // gets its turn and is refused: "1," comes back with `at` at 2, the text's size.
  while (at <= text.size()) {
    const std::size_t comma = std::min(text.find(',', at), text.size());
    const std::string part = text.substr(at, comma - at);
    // With digits only and at most two of them, std::stoi below can neither throw nor see a sign;
    // the values stay within 0 to 99.
    if (part.empty() || part.find_first_not_of("0123456789") != std::string::npos || part.size() > 2) return std::nullopt;
    slots.push_back(std::stoi(part));
    at = comma + 1;
  }
  return slots;
}

}  // namespace

int main(int argc, char** argv) {
  // The first list holds the flags that are read with a value, the second the one that stands
  // alone. A new flag has to be named here as well as read below.
  app::Flags flags({argv + 1, argv + argc},
                   {"--host", "--port", "--region", "--room", "--players", "--slots", "--red", "--blue", "--seed",
                    "--half-seconds", "--ticks-per-second", "--timeout-ms", "--checksums", "--log-level", "--empty-seats",
                    "--debug-dummies"},
                   {"--help"});
  // Answered before flags.Error() is looked at, so --help prints the usage and ends with 0
  // whatever else is on the command line.
  if (flags.Has("--help")) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  app::NetworkMatchOptions options;
  options.relay.host = flags.Text("--host").value_or(options.relay.host);
  // The range asked for fits 16 bits, so the cast cuts nothing off. Port 0 is outside it, as a
  // peer needs a real port to connect to.
  options.relay.port = static_cast<std::uint16_t>(flags.Number("--port", 1, 65535).value_or(options.relay.port));
  options.region = flags.Text("--region").value_or(options.region);
  options.room = flags.Text("--room").value_or(options.room);
  options.localPlayers = static_cast<int>(flags.Number("--players", 1, 20).value_or(1));
  options.redPlayers = static_cast<int>(flags.Number("--red", 0, 20).value_or(1));
  options.bluePlayers = static_cast<int>(flags.Number("--blue", 0, 20).value_or(1));
  options.seed = static_cast<std::uint64_t>(flags.Number("--seed", 0, INT64_MAX).value_or(1));
  // Without the flag halfSeconds stays unset, which is different from any number: the match data
  // then decides.
  if (const auto half = flags.Number("--half-seconds", 1, 3600)) options.halfSeconds = *half;
  options.ticksPerSecond = static_cast<int>(flags.Number("--ticks-per-second", 0, 100'000).value_or(0));
  options.timeoutMillis = flags.Number("--timeout-ms", 100, 600'000).value_or(5000);
  options.checksums = flags.Text("--checksums").value_or("");
  options.emptySeats = static_cast<int>(flags.Number("--empty-seats", 0, 19).value_or(0));
  std::string planError;
  // A bad plan is told through planError, which is checked together with the other flags below,
  // before the match starts.
  if (const auto plan = flags.Text("--debug-dummies")) {
    options.dummies = DevTools::DummyRolePlan::Parse(*plan, planError);
    // The debug manager is a debug-mode tool.
    Corvane::AppConst::DebugMode = true;
  }
  // Three states matter: an empty list asks for any free slots, a filled one for those slots, and
  // no value means that the --slots text could not be read.
  std::optional<std::vector<int>> slots = std::vector<int>{};
  if (const auto text = flags.Text("--slots")) slots = Slots(*text);
  const auto level = logging::ParseLevel(flags.Text("--log-level").value_or("warn"));
  // This check comes after the last flag is read so that it covers them all. One message is
  // printed, the first that applies in the order below; past this block `level` and `slots` are
  // known to hold values and may be dereferenced.
  if (!flags.Error().empty() || !level || !slots || !planError.empty()) {
    const std::string error = !flags.Error().empty() ? flags.Error()
                              : !level                ? "bad --log-level"
                              : !slots                ? "bad --slots"
                                                      : planError;
    std::fprintf(stderr, "football-peer: %s\n%s", error.c_str(), kUsage);
    return 2;
  }
  options.slots = *slots;
  logging::Init(*level);
  // The tests tell the ways a match can end by these numbers, 3 and 4 above all, so they have to
  // stay as they are. The return after the switch is reached only by a value that is none of the
  // enumerators.
  switch (app::RunNetworkMatch(options).end) {
    case app::NetworkMatchEnd::kGameOver: return 0;
    case app::NetworkMatchEnd::kLinkLost: return 3;
    case app::NetworkMatchEnd::kConnectDropped: return 4;
    case app::NetworkMatchEnd::kBadOptions: return 2;
  }
  return 1;
}
