#include "app/ClientOptions.h"

#include <charconv>
#include <string_view>

#include "platform/log/Log.h"

namespace app {
namespace {

bool ParseInt(std::string_view text, std::int64_t& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc{} && end == text.data() + text.size();
}

// Frame time is whole milliseconds on the command line so that parsing needs no locale.
bool ParseSeconds(std::string_view text, double& out) {
  std::int64_t whole = 0;
  const auto dot = text.find('.');
  if (!ParseInt(text.substr(0, dot), whole) || whole < 0) return false;
  double fraction = 0.0;
  if (dot != std::string_view::npos) {
    const auto digits = text.substr(dot + 1);
    if (digits.empty() || digits.size() > 3) return false;
    std::int64_t value = 0;
    if (!ParseInt(digits, value) || value < 0) return false;
    double scale = 1.0;
    for (std::size_t i = 0; i < digits.size(); ++i) scale *= 10.0;
    fraction = static_cast<double>(value) / scale;
  }
  out = static_cast<double>(whole) + fraction;
  return true;
}

}  // namespace

std::string ClientUsage() {
  return "usage: football-client [options]\n"
         "  --help               show this text\n"
         "  --frames N           run the main loop for N frames (default 60)\n"
         "  --seconds S          run the main loop for S seconds of frame time (e.g. 2.5)\n"
         "  --config FILE        INI configuration to read over the embedded defaults\n"
         "  --log-level LEVEL    trace, debug, info, warn, error, critical or off (default info)\n";
}

ParseResult ParseClientOptions(const std::vector<std::string>& args) {
  ClientOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      options.showHelp = true;
      continue;
    }
    if (i + 1 >= args.size()) return {std::nullopt, arg == "--frames" || arg == "--seconds" || arg == "--config" ||
                                                            arg == "--log-level"
                                                        ? "missing value after " + arg
                                                        : "unknown option " + arg};
    const std::string& value = args[++i];
    if (arg == "--frames") {
      if (!ParseInt(value, options.frames) || options.frames < 0) return {std::nullopt, "bad frame count: " + value};
    } else if (arg == "--seconds") {
      double seconds = 0.0;
      if (!ParseSeconds(value, seconds)) return {std::nullopt, "bad seconds: " + value};
      options.seconds = seconds;
    } else if (arg == "--config") {
      options.configPath = value;
    } else if (arg == "--log-level") {
      const auto level = logging::ParseLevel(value);
      if (!level) return {std::nullopt, "bad log level: " + value};
      options.logLevel = *level;
    } else {
      return {std::nullopt, "unknown option " + arg};
    }
  }
  return {options, {}};
}

}  // namespace app
