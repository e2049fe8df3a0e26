// MD5 digests of the utility library, through OpenSSL's EVP interface.
#include <array>
#include <cerrno>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include "framework/util/Util.h"

namespace Corvane {
namespace {

// Lets unique_ptr free the OpenSSL context on every return path, early failures included.
struct DigestContextFree {
  void operator()(EVP_MD_CTX* context) const noexcept { EVP_MD_CTX_free(context); }
};
using DigestContext = std::unique_ptr<EVP_MD_CTX, DigestContextFree>;

// Closes the descriptor when the scope ends. It must be built only from a successfully opened
// descriptor and not copied, or the same number would be closed twice.
struct FileCloser {
  int fd;
  ~FileCloser() { ::close(fd); }
};

// Returns a context ready for updates, or null when allocation or initialisation fails; callers
// must test it before use.
DigestContext StartMd5() {
  DigestContext context(EVP_MD_CTX_new());
  if (context && EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1) context.reset();
  return context;
}

// Finalising ends the digest, so call this once per context, after the last update. For MD5 size
// becomes 16, which gives 32 digits.
std::string FinishHex(EVP_MD_CTX* context) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int size = 0;
  if (EVP_DigestFinal_ex(context, digest.data(), &size) != 1) return {};
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(size * 2);
  for (unsigned int i = 0; i < size; ++i) {
    // High four bits first, so each byte always takes two digits: 0x0A becomes "0a".
    text.push_back(kHex[digest[i] >> 4]);
    text.push_back(kHex[digest[i] & 0xF]);
  }
  return text;
}

// Opened without blocking so that a FIFO cannot stall the caller.
Result<std::string> DigestFile(const std::string& path) {
  const auto fail = [](const std::string& why) { return Result<std::string>::Fail("md5file() fail, error:" + why); };
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return fail(std::string(std::strerror(errno)) + ": " + path);
  const FileCloser closer{fd};
  struct stat info {};
  if (::fstat(fd, &info) != 0) return fail(std::string(std::strerror(errno)) + ": " + path);
  // A directory can be opened read-only, so it is refused here with a clear reason, before any
  // read.
  if (S_ISDIR(info.st_mode)) return fail("is a directory: " + path);
  const DigestContext context = StartMd5();
  if (!context) return fail("no MD5 digest available");
  // Not zeroed: every byte digested was read first.
  std::array<char, 64 * 1024> buffer;
  for (;;) {
    // A read may return less than the buffer holds; only the bytes received are digested, and 0
    // marks the end of the file.
    const ssize_t got = ::read(fd, buffer.data(), buffer.size());
    // A signal interrupted the read before any data arrived, so it is simply repeated. This must
    // precede the general error test.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return fail("read error: " + path);
    if (got == 0) break;
    if (EVP_DigestUpdate(context.get(), buffer.data(), static_cast<std::size_t>(got)) != 1) return fail("digest update failed");
  }
  return FinishHex(context.get());
}

}  // namespace

std::string Util::md5(std::string_view text) {
  const DigestContext context = StartMd5();
  // The null test comes first and short-circuits, so no update runs on a missing context.
  if (!context || EVP_DigestUpdate(context.get(), text.data(), text.size()) != 1) return {};
  return FinishHex(context.get());
}

Result<std::string> Util::md5file(const std::string& path) { return DigestFile(path); }

}  // namespace Corvane
