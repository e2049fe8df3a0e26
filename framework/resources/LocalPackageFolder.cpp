#include "framework/resources/LocalPackageFolder.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Corvane {

// The MD5 implementation fetched once (an implicit fetch per file costs more than a small file's
// digest) and one context reset for every file.
struct LocalPackageFolder::Digest {
  EVP_MD* md = EVP_MD_fetch(nullptr, "MD5", nullptr);
  EVP_MD_CTX* context = EVP_MD_CTX_new();
  ~Digest() {
    EVP_MD_CTX_free(context);
    EVP_MD_free(md);
  }
  [[nodiscard]] bool Start() const {
    return md != nullptr && context != nullptr && EVP_DigestInit_ex(context, md, nullptr) == 1;
  }
  // The digest as 32 lower-case hexadecimal digits, compared with `md5`.
  [[nodiscard]] bool Matches(std::string_view md5) const {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    if (EVP_DigestFinal_ex(context, digest.data(), &size) != 1 || md5.size() != 2 * size) return false;
    static constexpr char kHex[] = "0123456789abcdef";
    for (unsigned int i = 0; i < size; ++i)
      if (md5[2 * i] != kHex[digest[i] >> 4] || md5[2 * i + 1] != kHex[digest[i] & 0xF]) return false;
    return true;
  }
};

namespace {

struct FileCloser {
  int fd;
  ~FileCloser() { ::close(fd); }
};

}  // namespace

LocalPackageFolder::LocalPackageFolder(std::string folder)
    : folder_(std::move(folder)),
      folderFd_(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)),
      digest_(std::make_unique<Digest>()) {}

LocalPackageFolder::~LocalPackageFolder() {
  if (folderFd_ >= 0) ::close(folderFd_);
}

Result<bool> LocalPackageFolder::NeedsDownload(const std::string& path, std::string_view md5) {
  const auto fail = [](const std::string& why) { return Result<bool>::Fail("md5file() fail, error:" + why); };
  // Without blocking, so that a FIFO at the path cannot stall the check.
  constexpr int kFlags = O_RDONLY | O_CLOEXEC | O_NONBLOCK;
  const int fd =
      folderFd_ >= 0 ? ::openat(folderFd_, path.c_str(), kFlags) : ::open((folder_ + path).c_str(), kFlags);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return true;
    return fail(std::string(std::strerror(errno)) + ": " + folder_ + path);
  }
  const FileCloser closer{fd};
  struct stat info {};
  if (::fstat(fd, &info) != 0) return fail(std::string(std::strerror(errno)) + ": " + folder_ + path);
  if (!S_ISREG(info.st_mode)) return true;
  if (!digest_->Start()) return fail("no MD5 digest available");
  // One byte more than the file holds, so that a file read whole ends in a short read.
  const std::size_t size = static_cast<std::size_t>(info.st_size);
  const std::size_t want = std::min(size + 1, kMaxBuffer);
  if (buffer_.size() < want) buffer_.resize(want);
  for (std::size_t total = 0;;) {
    const ssize_t got = ::read(fd, buffer_.data(), buffer_.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return fail("read error: " + folder_ + path);
    if (got == 0) break;
    if (EVP_DigestUpdate(digest_->context, buffer_.data(), static_cast<std::size_t>(got)) != 1)
      return fail("digest update failed");
    total += static_cast<std::size_t>(got);
    // A short read of a regular file is its end; a file that grew since fstat is read on.
    if (static_cast<std::size_t>(got) < buffer_.size() && total >= size) break;
  }
  return !digest_->Matches(md5);
}

}  // namespace Corvane
