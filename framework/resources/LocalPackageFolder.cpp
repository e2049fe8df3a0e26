#include "framework/resources/LocalPackageFolder.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <openssl/evp.h>
#include <spdlog/spdlog.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Corvane {

namespace {

struct FileCloser {
  int fd;
  ~FileCloser() { ::close(fd); }
};

// strerror's text, from strerror_r: strerror itself is not safe on two threads.
std::string Reason(int error) { return std::generic_category().message(error); }

}  // namespace

// One thread's means of checking files: a read buffer grown to the largest file read (up to
// kMaxBuffer), and the MD5 implementation fetched once (an implicit fetch per file costs more than a
// small file's digest) with one context reset for every file.
class LocalPackageFolder::Checker {
 public:
  Checker() = default;
  Checker(const Checker&) = delete;
  Checker& operator=(const Checker&) = delete;
  ~Checker() {
    EVP_MD_CTX_free(context_);
    EVP_MD_free(md_);
  }

  [[nodiscard]] Result<bool> NeedsDownload(int folderFd, const std::string& folder, const FileEntry& entry) {
    const std::string& path = entry.path;
    const auto fail = [](const std::string& why) { return Result<bool>::Fail("md5file() fail, error:" + why); };
    // Without blocking, so that a FIFO at the path cannot stall the check.
    constexpr int kFlags = O_RDONLY | O_CLOEXEC | O_NONBLOCK;
    const int fd =
        folderFd >= 0 ? ::openat(folderFd, path.c_str(), kFlags) : ::open((folder + path).c_str(), kFlags);
    if (fd < 0) {
      if (errno == ENOENT || errno == ENOTDIR) return true;
      return fail(Reason(errno) + ": " + folder + path);
    }
    const FileCloser closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) return fail(Reason(errno) + ": " + folder + path);
    if (!S_ISREG(info.st_mode)) return true;
    if (!Start()) return fail("no MD5 digest available");
    // One byte more than the file holds, so that a file read whole ends in a short read.
    const std::size_t size = static_cast<std::size_t>(info.st_size);
    const std::size_t want = std::min(size + 1, kMaxBuffer);
    if (buffer_.size() < want) buffer_.resize(want);
    for (std::size_t total = 0;;) {
      const ssize_t got = ::read(fd, buffer_.data(), buffer_.size());
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) return fail("read error: " + folder + path);
      if (got == 0) break;
      if (EVP_DigestUpdate(context_, buffer_.data(), static_cast<std::size_t>(got)) != 1)
        return fail("digest update failed");
      total += static_cast<std::size_t>(got);
      // A short read of a regular file is its end; a file that grew since fstat is read on.
      if (static_cast<std::size_t>(got) < buffer_.size() && total >= size) break;
    }
    return !Matches(entry.md5);
  }

 private:
  [[nodiscard]] bool Start() const {
    return md_ != nullptr && context_ != nullptr && EVP_DigestInit_ex(context_, md_, nullptr) == 1;
  }
  // The digest as 32 lower-case hexadecimal digits, compared with `md5`.
  [[nodiscard]] bool Matches(std::string_view md5) const {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    if (EVP_DigestFinal_ex(context_, digest.data(), &size) != 1 || md5.size() != 2 * size) return false;
    static constexpr char kHex[] = "0123456789abcdef";
    for (unsigned int i = 0; i < size; ++i)
      if (md5[2 * i] != kHex[digest[i] >> 4] || md5[2 * i + 1] != kHex[digest[i] & 0xF]) return false;
    return true;
  }

  EVP_MD* md_ = EVP_MD_fetch(nullptr, "MD5", nullptr);
  EVP_MD_CTX* context_ = EVP_MD_CTX_new();
  std::vector<std::uint8_t> buffer_;
};

LocalPackageFolder::LocalPackageFolder(std::string folder, std::vector<FileEntry> entries)
    : folder_(std::move(folder)),
      folderFd_(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)),
      entries_(std::move(entries)),
      answers_(std::make_unique<Answer[]>(entries_.size())),
      callerChecker_(std::make_unique<Checker>()) {}

LocalPackageFolder::~LocalPackageFolder() {
  stopping_ = true;
  if (helper_.joinable()) helper_.join();
  if (folderFd_ >= 0) ::close(folderFd_);
}

bool LocalPackageFolder::AnswerNextUntaken(Checker& checker) {
  const std::size_t index = taken_.fetch_add(1);
  if (index >= entries_.size()) return false;
  Answer& answer = answers_[index];
  answer.result.emplace(checker.NeedsDownload(folderFd_, folder_, entries_[index]));
  // Both flags sequentially consistent: either the caller sees `done` or this sees it waiting.
  answer.done = true;
  if (callerWaiting_) {
    const std::lock_guard lock(mutex_);
    answered_.notify_one();
  }
  return true;
}

void LocalPackageFolder::RunHelper() {
  Checker checker;
  while (!stopping_ && AnswerNextUntaken(checker)) {
  }
}

void LocalPackageFolder::WaitFor(const Answer& answer) {
  std::unique_lock lock(mutex_);
  callerWaiting_ = true;
  answered_.wait(lock, [&answer] { return answer.done.load(); });
  callerWaiting_ = false;
}

Result<bool> LocalPackageFolder::NextNeedsDownload() {
  if (asked_ == entries_.size()) return Result<bool>::Fail("LocalPackageFolder: every entry is answered");
  if (!started_ && entries_.size() > 1) {
    try {
      helper_ = std::thread([this] { RunHelper(); });
    } catch (const std::system_error& e) {
      spdlog::warn("LocalPackageFolder: no helper thread ({}), {} checked on one thread", e.what(), folder_);
    }
  }
  started_ = true;
  Answer& answer = answers_[asked_++];
  // Later entries are answered while the helper finishes this one.
  while (!answer.done.load()) {
    if (!AnswerNextUntaken(*callerChecker_)) {
      WaitFor(answer);
      break;
    }
  }
  return *std::move(answer.result);
}

}  // namespace Corvane
