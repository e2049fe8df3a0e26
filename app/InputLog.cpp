/*
 * Saves a headless match's settings, inputs and checksums as a flat binary file and loads them
 * back for a replay. The writer expects Open, then any number of records, then Close. The first
 * failed write is remembered in failed_ and turns later writes into no-ops, so a caller may ignore
 * single records and rely on Close's result. The reader takes the whole file into memory, checks
 * the header, then sorts the records into maps by tick. Both sides copy raw field bytes, so their
 * field orders must change together.
 */
#include "app/InputLog.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

#include <spdlog/spdlog.h>

namespace app {

namespace {

constexpr std::array<char, 4> kMagic = {'C', 'V', 'I', 'L'};
// Raise this when the layout or the match rules change: ReadInputLog refuses any other number,
// since an old log's checksums would no longer match.
constexpr std::int32_t kVersion = 2;
constexpr std::int32_t kInputRecord = 0;
constexpr std::int32_t kChecksumRecord = 1;
constexpr int kMaxPlayers = 20;

// Call this right after the failing call, because another library call may overwrite errno.
std::string Reason() { return std::strerror(errno); }

bool IsDirectory(const std::filesystem::path& file) {
  std::error_code error;
  return std::filesystem::is_directory(file, error);
}

// The whole file; nullopt (logged) when it cannot be opened or read.
std::optional<std::vector<char>> ReadFile(const std::filesystem::path& file) {
  // On Linux a directory can be opened for reading and only the read fails, so it is refused here
  // with a clearer message.
  if (IsDirectory(file)) {
    spdlog::error("input log {} is a directory", file.string());
    return std::nullopt;
  }
  std::FILE* in = std::fopen(file.c_str(), "rb");
  if (in == nullptr) {
    spdlog::error("cannot open input log {}: {}", file.string(), Reason());
    return std::nullopt;
  }
  std::vector<char> bytes;
  std::array<char, 1 << 16> chunk;
  std::size_t got = 0;
  // fread returns 0 both at the end of the file and on an error; ferror below tells the two apart.
  while ((got = std::fread(chunk.data(), 1, chunk.size(), in)) > 0)
    bytes.insert(bytes.end(), chunk.data(), chunk.data() + got);
  const bool failed = std::ferror(in) != 0;
  // Taken before fclose, which may change errno.
  const std::string reason = failed ? Reason() : std::string();
  std::fclose(in);
  if (failed) {
    spdlog::error("cannot read input log {}: {}", file.string(), reason);
    return std::nullopt;
  }
  return bytes;
}

// Reads from a byte buffer, refusing to run past its end.
class Reader {
 public:
  explicit Reader(const std::vector<char>& bytes) : bytes_(bytes) {}
  template <class T>
  bool Get(T& value) {
    // at_ never passes the size, so the subtraction cannot wrap. With 10 bytes and at_ at 8, an
    // int32 finds 2 left and is refused, leaving value and at_ as they were.
    if (bytes_.size() - at_ < sizeof(T)) return false;
    // Copied rather than cast, because a field may lie at any offset and so be misaligned for its
    // type.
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

InputLogWriter::~InputLogWriter() {
  if (file_ != nullptr) std::fclose(file_);
}

bool InputLogWriter::Open(const std::filesystem::path& file, const InputLogHeader& header) {
  path_ = file;
  failed_ = false;
  if (IsDirectory(file)) {
    spdlog::error("cannot create input log {}: it is a directory", file.string());
    return false;
  }
  file_ = std::fopen(file.c_str(), "wb");
  if (file_ == nullptr) {
    spdlog::error("cannot create input log {}: {}", file.string(), Reason());
    return false;
  }
  // Written field by field, so no struct padding reaches the file: 4 + 4 + 4 + 4 + 8 + 8 + 4 = 36
  // bytes before the first record.
  Put(kMagic.data(), kMagic.size());
  Put(&kVersion, sizeof kVersion);
  Put(&header.redPlayers, sizeof header.redPlayers);
  Put(&header.bluePlayers, sizeof header.bluePlayers);
  Put(&header.seed, sizeof header.seed);
  Put(&header.halfSeconds, sizeof header.halfSeconds);
  Put(&header.rollbackDelay, sizeof header.rollbackDelay);
  return !failed_;
}

void InputLogWriter::Put(const void* bytes, std::size_t size) {
  if (file_ == nullptr || failed_) return;
  if (std::fwrite(bytes, 1, size, file_) != size) {
    failed_ = true;
    spdlog::error("cannot write input log {}: {}", path_.string(), Reason());
  }
}

void InputLogWriter::AddInput(std::int32_t tick, int slot, const Sim::Input& input) {
  const auto slot32 = static_cast<std::int32_t>(slot);
  Put(&kInputRecord, sizeof kInputRecord);
  Put(&tick, sizeof tick);
  Put(&slot32, sizeof slot32);
  Put(&input, sizeof input);
}

void InputLogWriter::AddChecksum(std::int32_t tick, std::uint64_t checksum) {
  Put(&kChecksumRecord, sizeof kChecksumRecord);
  Put(&tick, sizeof tick);
  Put(&checksum, sizeof checksum);
}

bool InputLogWriter::Close() {
  if (file_ == nullptr) return false;
  const bool wasFailed = failed_;
  // fclose flushes what is still buffered, so it can fail although every Put succeeded.
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  if (!closed && !wasFailed) {
    spdlog::error("cannot write input log {}: {}", path_.string(), Reason());
  }
  failed_ = wasFailed || !closed;
  return !failed_;
}

std::optional<InputLog> ReadInputLog(const std::filesystem::path& file) {
  const std::optional<std::vector<char>> bytes = ReadFile(file);
  if (!bytes) return std::nullopt;
  Reader reader(*bytes);
  std::array<char, 4> magic{};
  std::int32_t version = 0;
  InputLog log;
  InputLogHeader& h = log.header;
  if (!reader.Get(magic) || magic != kMagic || !reader.Get(version)) {
    spdlog::error("{} is not an input log", file.string());
    return std::nullopt;
  }
  if (version != kVersion) {
    spdlog::error(
        "input log {} has version {}; this client replays version {} only (the match rules changed)",
        file.string(), version, kVersion);
    return std::nullopt;
  }
  if (!reader.Get(h.redPlayers) || !reader.Get(h.bluePlayers) || !reader.Get(h.seed) ||
      !reader.Get(h.halfSeconds) || !reader.Get(h.rollbackDelay)) {
    spdlog::error("{} is not an input log", file.string());
    return std::nullopt;
  }
  // Each side alone first: the sum of two outside counts could overflow.
  const auto side = [](std::int32_t players) { return players >= 0 && players <= kMaxPlayers; };
  // One side may be empty, but not both: 20 against 0 passes, 12 against 9 makes 21 and is
  // refused.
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
      // A second checksum for the same tick replaces the first; inputs below behave alike for the
      // same tick and slot.
      log.checksums[tick] = checksum;
      continue;
    }
    std::int32_t slot = 0;
    Sim::Input input{};
    if (kind != kInputRecord || !reader.Get(slot) || !reader.Get(input)) break;
    // Slots count through both teams, so 2 against 2 allows 0 to 3. One bad record rejects the
    // whole log instead of being skipped.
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
