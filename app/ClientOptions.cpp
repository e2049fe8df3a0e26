/*
 * Turns the argument list into a ClientOptions value or a single error text for the user. The
 * parser walks the arguments once, taking a flag alone or together with the argument after it, and
 * range-checks numbers through the small parsing helpers. The first bad argument ends the walk and
 * its options are dropped. Rules that involve several flags are checked after the walk, so the
 * order of flags on the command line does not matter to them.
 */
#include "app/ClientOptions.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "platform/log/Log.h"

namespace app {
namespace {

// Succeeds only when the whole text is one number that fits: "", "12x", "+5" and an overflowing
// value fail, while "-5" passes and is left to the caller's range check. After "12x" the output
// already holds 12, so it may be used only when the result is true.
bool ParseInt(std::string_view text, std::int64_t& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc{} && end == text.data() + text.size();
}

// Frame time is whole milliseconds on the command line so that parsing needs no locale.
bool ParseSeconds(std::string_view text, double& out) {
  std::int64_t whole = 0;
  const auto dot = text.find('.');
  // Without a dot, substr takes the whole text. The part before the dot is required, so ".5" is
  // rejected.
  if (!ParseInt(text.substr(0, dot), whole) || whole < 0) return false;
  double fraction = 0.0;
  if (dot != std::string_view::npos) {
    const auto digits = text.substr(dot + 1);
    // At most three digits keeps the value to whole milliseconds: "2." and "2.1234" are both
    // rejected.
    if (digits.empty() || digits.size() > 3) return false;
    std::int64_t value = 0;
    if (!ParseInt(digits, value) || value < 0) return false;
    double scale = 1.0;
    // The scale follows the number of characters, not the parsed value, so leading zeros count:
    // "2.05" gives 5 / 100 and a result of 2.05, while "2.5" gives 5 / 10.
    for (std::size_t i = 0; i < digits.size(); ++i) scale *= 10.0;
    fraction = static_cast<double>(value) / scale;
  }
  out = static_cast<double>(whole) + fraction;
  return true;
}

}  // namespace

// The ranges in this text are written by hand and repeat the checks in ParseClientOptions, so a
// changed limit has to be changed in both places.
std::string ClientUsage() {
  return "usage: football-client [options]\n"
         "  --help               show this text\n"
         "  (without --frames, --seconds, --config or --data-folder: play a whole headless match)\n"
         "  --red N / --blue N   players per team in the match, 0..5 (default 2 v 2)\n"
         "  --seed S             seed of the players' generated inputs and of the match (default 1)\n"
         "  --half-seconds T     length of each half in seconds, 1..3600 (default: the match data's)\n"
         "  --rollback-delay D   relay delivery delay of every player in ticks, 0..7 (default 2)\n"
         "  --write-log FILE     record the inputs and per-tick checksums of the match\n"
         "  --replay-log FILE    replay a recorded match and check every tick's checksum (the teams,\n"
         "                       seed, half length and rollback delay come from the log)\n"
         "  --check-invariants   check every verified frame against the match's invariants\n"
         "  --empty-seats N      slots after the players' that nobody takes, room for dummies (default 0)\n"
         "  --debug-dummies PLAN debug mode: add and remove dummy roles beside slot 0's hero, PLAN a list\n"
         "                       of TICK:team, TICK:enemy or TICK:delete (e.g. 90:team,91:delete)\n"
         "  --pointer-script FILE  play slot 0 through the fight panel from timed pointer events, one a\n"
         "                       line: <seconds> <down|move|up|cancel> <finger 0..9> <x> <y> (pixels)\n"
         "  --frames N           boot the client and run its main loop for N frames (default 60)\n"
         "  --seconds S          boot the client and run its main loop for S s of frame time (e.g. 2.5)\n"
         "  --config FILE        INI configuration to boot with instead of the embedded one\n"
         "  --data-folder DIR    the device's writable folders (DIR/persistent, DIR/cache) for the boot\n"
         "  (a boot that fails, or has not finished when the loop ends, exits with status 1)\n"
         "  --log-level LEVEL    trace, debug, info, warn, error, critical or off (default info)\n";
}

// Expects the arguments without the program name, since the first element is already read as an
// option. A flag given twice keeps its last value.
ParseResult ParseClientOptions(const std::vector<std::string>& args) {
  // A replay plays the match its log recorded.
  static const std::vector<std::string_view> kFromTheLog = {"--red", "--blue", "--seed", "--half-seconds",
                                                            "--rollback-delay"};
  ClientOptions options;
  std::string fromTheLog;  // the last such flag given
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      // Parsing goes on after the help flag, so a bad argument elsewhere on the line still gives
      // an error instead of options.
      options.showHelp = true;
      continue;
    }
    if (arg == "--check-invariants") {
      options.match.checkInvariants = true;
      continue;
    }
    // A new flag with a value needs an entry here as well as a branch below; without the entry it
    // is refused as unknown.
    static const std::vector<std::string_view> kWithValue = {
        "--frames", "--seconds", "--config",       "--data-folder",    "--log-level", "--red",
        "--blue",   "--seed",    "--half-seconds", "--rollback-delay", "--write-log", "--replay-log",
        "--empty-seats", "--debug-dummies",
        "--pointer-script"};
    const bool known = std::find(kWithValue.begin(), kWithValue.end(), arg) != kWithValue.end();
    if (!known) return {std::nullopt, "unknown option " + arg};
    if (i + 1 >= args.size()) return {std::nullopt, "missing value after " + arg};
    // The next argument is taken as the value whatever it looks like, so "--red -1" reaches the
    // range check and is reported as a bad team size.
    const std::string& value = args[++i];
    std::int64_t number = 0;
    // Every value is tried as a number up front; for a path or a plan the failure is harmless
    // because only the numeric branches look at isNumber.
    const bool isNumber = ParseInt(value, number);
    HeadlessMatchOptions& match = options.match;
    if (std::find(kFromTheLog.begin(), kFromTheLog.end(), arg) != kFromTheLog.end()) fromTheLog = arg;
    // Once one of these flags has been seen the choice sticks, whatever flags follow.
    options.engineLoop = options.engineLoop || arg == "--frames" || arg == "--seconds" || arg == "--config" ||
                         arg == "--data-folder";
    if (arg == "--red" || arg == "--blue") {
      if (!isNumber || number < 0 || number > 5) return {std::nullopt, "bad team size: " + value};
      (arg == "--red" ? match.redPlayers : match.bluePlayers) = static_cast<int>(number);
    } else if (arg == "--seed") {
      if (!isNumber || number < 0) return {std::nullopt, "bad seed: " + value};
      // The value was parsed as signed and checked to be non-negative, so the cast keeps it
      // exactly; the largest seed accepted is 9223372036854775807.
      match.seed = static_cast<std::uint64_t>(number);
    } else if (arg == "--half-seconds") {
      if (!isNumber || number < 1 || number > 3600) return {std::nullopt, "bad half length: " + value};
      match.halfSeconds = number;
    } else if (arg == "--rollback-delay") {
      if (!isNumber || number < 0 || number > 7) return {std::nullopt, "bad rollback delay: " + value};
      match.rollbackDelay = static_cast<int>(number);
    } else if (arg == "--empty-seats") {
      // This bounds the flag alone. The sum of players and empty seats is held to the slot limit
      // when the match is about to run.
      if (!isNumber || number < 0 || number > 19) return {std::nullopt, "bad empty seats: " + value};
      match.emptySeats = static_cast<int>(number);
    } else if (arg == "--debug-dummies") {
      std::string error;
      match.dummies = DevTools::DummyRolePlan::Parse(value, error);
      if (!match.dummies) return {std::nullopt, error};
    } else if (arg == "--write-log") {
      match.writeLog = value;
    } else if (arg == "--replay-log") {
      match.replayLog = value;
    } else if (arg == "--pointer-script") {
      match.pointerScript = value;
    } else if (arg == "--frames") {
      if (!ParseInt(value, options.frames) || options.frames < 0) return {std::nullopt, "bad frame count: " + value};
    } else if (arg == "--seconds") {
      double seconds = 0.0;
      // Parsed into a local first, so options.seconds is set only from a valid value.
      if (!ParseSeconds(value, seconds)) return {std::nullopt, "bad seconds: " + value};
      options.seconds = seconds;
    } else if (arg == "--config") {
      options.configPath = value;
    } else if (arg == "--data-folder") {
      options.dataFolder = value;
    } else if (arg == "--log-level") {
      const auto level = logging::ParseLevel(value);
      if (!level) return {std::nullopt, "bad log level: " + value};
      options.logLevel = *level;
    }
  }
  // Checked after the loop because either team may be empty: with the default of two per team,
  // "--red 0" alone passes and "--red 0 --blue 0" does not.
  if (options.match.redPlayers + options.match.bluePlayers == 0) return {std::nullopt, "a match needs a player"};
  if (!options.match.pointerScript.empty() && (!options.match.writeLog.empty() || !options.match.replayLog.empty()))
    return {std::nullopt, "--pointer-script cannot be given with an input log: the script plays slot 0 itself"};
  if (!options.match.replayLog.empty() && !fromTheLog.empty()) {
    // Names the last conflicting flag: "--seed 3 --red 1 --replay-log FILE" complains about --red.
    return {std::nullopt, fromTheLog + " cannot be given with --replay-log: a replay takes it from its log"};
  }
  return {options, {}};
}

}  // namespace app
