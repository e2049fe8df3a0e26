/*
 * Turns script text into a list of timed touches and feeds them to the engine's input as the
 * match's verified time passes. ReadPointerScript loads a file and hands its text to
 * ParsePointerScript, which passes each line that is neither blank nor a comment to Parse and
 * gives up at the first bad one. PointerScriptPlayer walks the list with one index that only moves
 * forward, so it depends on the time order that Parse enforces.
 */
#include "app/PointerScript.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include <spdlog/spdlog.h>

#include "platform/engine/Engine.h"

namespace app {

namespace {

constexpr int kFingers = 10;

std::optional<PointerEvent::Kind> KindOf(std::string_view word) {
  if (word == "down") return PointerEvent::Kind::Down;
  if (word == "move") return PointerEvent::Kind::Move;
  if (word == "up") return PointerEvent::Kind::Up;
  if (word == "cancel") return PointerEvent::Kind::Cancel;
  return std::nullopt;
}

// The whole word must be used up: as an int, "1.5" stops at the dot and fails, and "5x" fails for
// either type.
template <class T>
bool Number(std::string_view word, T& value) {
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  return error == std::errc() && end == word.data() + word.size();
}

// The line's five words; false when it has another number of them.
bool Words(std::string_view line, std::string_view (&words)[5]) {
  std::size_t n = 0;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r')) ++at;
    if (at == line.size()) break;
    std::size_t end = at;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') ++end;
    // A sixth word fails here, before it could be written past the end of the array.
    if (n == 5) return false;
    words[n++] = line.substr(at, end - at);
    at = end;
  }
  return n == 5;
}

// Why a line is no event; empty when it is one.
std::string Parse(std::string_view line, double earliest, PointerEvent& event) {
  std::string_view w[5];
  if (!Words(line, w)) return "expected <seconds> <down|move|up|cancel> <finger> <x> <y>";
  // from_chars accepts "inf" and "nan", and a NaN would pass the comparison with 0, so finiteness
  // is tested separately.
  if (!Number(w[0], event.seconds) || !std::isfinite(event.seconds) || event.seconds < 0.0)
    return "the time is not a number of seconds >= 0";
  // Equal times pass, so several events can share one moment and play in file order.
  if (event.seconds < earliest) return "the time goes back";
  const auto kind = KindOf(w[1]);
  if (!kind) return "unknown action \"" + std::string(w[1]) + "\"";
  event.kind = *kind;
  if (!Number(w[2], event.finger) || event.finger < 0 || event.finger >= kFingers) return "the finger is not 0..9";
  if (!Number(w[3], event.position.x) || !Number(w[4], event.position.y) || !std::isfinite(event.position.x) ||
      !std::isfinite(event.position.y))
    return "the position is not two numbers";
  return {};
}

}  // namespace

std::optional<std::vector<PointerEvent>> ParsePointerScript(std::string_view text) {
  std::vector<PointerEvent> events;
  int number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // A last line without a newline takes the rest of the text, and the empty view then ends the
    // loop.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Skipped lines count too, so the logged number matches the line in the file.
    ++number;
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string_view::npos || line[first] == '#') continue;
    PointerEvent event;
    const std::string why = Parse(line, events.empty() ? 0.0 : events.back().seconds, event);
    if (!why.empty()) {
      spdlog::error("pointer script line {}: {}", number, why);
      return std::nullopt;
    }
    events.push_back(event);
  }
  return events;
}

std::optional<std::vector<PointerEvent>> ReadPointerScript(const std::filesystem::path& file) {
  std::error_code error;
  // On some platforms a directory opens like a file and yields no text, which would pass as a
  // script without events.
  if (std::filesystem::is_directory(file, error)) {
    spdlog::error("pointer script {}: a directory", file.string());
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    spdlog::error("pointer script {}: cannot be read", file.string());
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return ParsePointerScript(text.str());
}

PointerScriptPlayer::PointerScriptPlayer(simfw::SimGame& game, std::vector<PointerEvent> events)
    : game_(game), events_(std::move(events)) {
  game_.AddListener(this);
}

// The game holds this object's address as a listener, so the game must outlive the player.
PointerScriptPlayer::~PointerScriptPlayer() { game_.RemoveListener(this); }

void PointerScriptPlayer::OnTickVerified(simfw::SimGame& /*game*/, const simfw::Frame& frame) {
  const double now = frame.ElapsedTime().ToDouble();
  engine::InputState& input = engine::Engine::Current().GetInput();
  // An event waits for the first verified tick at or after its time: one at 1.05 s is held at a
  // tick of 1.03 s and played at 1.07 s. Events that fell due since the last tick all play now, in
  // order.
  for (; next_ < events_.size() && events_[next_].seconds <= now; ++next_) {
    const PointerEvent& e = events_[next_];
    switch (e.kind) {
      case PointerEvent::Kind::Down: input.TouchDown(e.finger, e.position); break;
      case PointerEvent::Kind::Move: input.TouchMove(e.finger, e.position); break;
      case PointerEvent::Kind::Up: input.TouchUp(e.finger, e.position); break;
      case PointerEvent::Kind::Cancel: input.TouchCancel(e.finger); break;
    }
  }
}

}  // namespace app
