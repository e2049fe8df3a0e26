#include "app/InputLog.h"

#include <array>
#include <cstring>
#include <iterator>
#include <vector>

#include <spdlog/spdlog.h>

namespace app {

namespace {

constexpr std::array<char, 4> kMagic = {'C', 'V', 'I', 'L'};
constexpr std::int32_t kVersion = 1;
constexpr std::int32_t kInputRecord = 0;
constexpr std::int32_t kChecksumRecord = 1;
constexpr int kMaxPlayers = 20;

template <class T>
void Put(std::ofstream& out, const T& value) {
  out.write(reinterpret_cast<const char*>(&value), sizeof(T));
}

// Reads from a byte buffer, refusing to run past its end.
class Reader {
 public:
  explicit Reader(const std::vector<char>& bytes) : bytes_(bytes) {}
  template <class T>
  bool Get(T& value) {
    if (bytes_.size() - at_ < sizeof(T)) return false;
    std::memcpy(&value, bytes_.data() + at_, sizeof(T));
    at_ += sizeof(T);
    return true;
  }
  [[nodiscard]] bool AtEnd() const noexcept { return at_ == bytes_.size(); }

 private:
  const std::vector<char>& bytes_;
  std::size_t at_ = 0;
};

}  // namespace

bool InputLogWriter::Open(const std::filesystem::path& file, const InputLogHeader& header) {
  out_.open(file, std::ios::binary | std::ios::trunc);
  if (!out_) {
    spdlog::error("cannot create input log {}", file.string());
    return false;
  }
  out_.write(kMagic.data(), kMagic.size());
  Put(out_, kVersion);
  Put(out_, header.redPlayers);
  Put(out_, header.bluePlayers);
  Put(out_, header.seed);
  Put(out_, header.halfSeconds);
  Put(out_, header.rollbackDelay);
  return true;
}

void InputLogWriter::AddInput(std::int32_t tick, int slot, const Sim::Input& input) {
  Put(out_, kInputRecord);
  Put(out_, tick);
  Put(out_, static_cast<std::int32_t>(slot));
  Put(out_, input);
}

void InputLogWriter::AddChecksum(std::int32_t tick, std::uint64_t checksum) {
  Put(out_, kChecksumRecord);
  Put(out_, tick);
  Put(out_, checksum);
}

bool InputLogWriter::Close() {
  out_.close();
  if (!out_) {
    spdlog::error("the input log could not be written completely");
    return false;
  }
  return true;
}

std::optional<InputLog> ReadInputLog(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    spdlog::error("cannot open input log {}", file.string());
    return std::nullopt;
  }
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  Reader reader(bytes);
  std::array<char, 4> magic{};
  std::int32_t version = 0;
  InputLog log;
  InputLogHeader& h = log.header;
  if (!reader.Get(magic) || magic != kMagic || !reader.Get(version) || version != kVersion ||
      !reader.Get(h.redPlayers) || !reader.Get(h.bluePlayers) || !reader.Get(h.seed) ||
      !reader.Get(h.halfSeconds) || !reader.Get(h.rollbackDelay)) {
    spdlog::error("{} is not an input log", file.string());
    return std::nullopt;
  }
  // Each side alone first: the sum of two outside counts could overflow.
  const auto side = [](std::int32_t players) { return players >= 0 && players <= kMaxPlayers; };
  if (!side(h.redPlayers) || !side(h.bluePlayers) || h.redPlayers + h.bluePlayers < 1 ||
      h.redPlayers + h.bluePlayers > kMaxPlayers || h.rollbackDelay < 0) {
    spdlog::error("input log {}: bad match settings", file.string());
    return std::nullopt;
  }
  while (!reader.AtEnd()) {
    std::int32_t kind = 0;
    std::int32_t tick = 0;
    if (!reader.Get(kind) || !reader.Get(tick)) break;
    if (kind == kChecksumRecord) {
      std::uint64_t checksum = 0;
      if (!reader.Get(checksum)) break;
      log.checksums[tick] = checksum;
      continue;
    }
    std::int32_t slot = 0;
    Sim::Input input{};
    if (kind != kInputRecord || !reader.Get(slot) || !reader.Get(input)) break;
    if (slot < 0 || slot >= h.redPlayers + h.bluePlayers || !input.IsValid()) {
      spdlog::error("input log {}: bad input record at tick {}", file.string(), tick);
      return std::nullopt;
    }
    log.inputs[{tick, slot}] = input;
  }
  if (!reader.AtEnd()) {
    spdlog::error("input log {} is truncated or damaged", file.string());
    return std::nullopt;
  }
  return log;
}

}  // namespace app
