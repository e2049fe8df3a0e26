// MD5 digests of the utility library, through OpenSSL's EVP interface.
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include <openssl/evp.h>

#include "framework/util/Util.h"

namespace Corvane {
namespace {

struct DigestContextFree {
  void operator()(EVP_MD_CTX* context) const noexcept { EVP_MD_CTX_free(context); }
};
using DigestContext = std::unique_ptr<EVP_MD_CTX, DigestContextFree>;

DigestContext StartMd5() {
  DigestContext context(EVP_MD_CTX_new());
  if (context && EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1) context.reset();
  return context;
}

std::string FinishHex(EVP_MD_CTX* context) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int size = 0;
  if (EVP_DigestFinal_ex(context, digest.data(), &size) != 1) return {};
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(size * 2);
  for (unsigned int i = 0; i < size; ++i) {
    text.push_back(kHex[digest[i] >> 4]);
    text.push_back(kHex[digest[i] & 0xF]);
  }
  return text;
}

}  // namespace

std::string Util::md5(std::string_view text) {
  const DigestContext context = StartMd5();
  if (!context || EVP_DigestUpdate(context.get(), text.data(), text.size()) != 1) return {};
  return FinishHex(context.get());
}

Result<std::string> Util::md5file(const std::string& path) {
  const auto fail = [](const std::string& why) { return Result<std::string>::Fail("md5file() fail, error:" + why); };
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return fail("is a directory: " + path);
  std::ifstream file(path, std::ios::binary);
  if (!file) return fail(std::string(std::strerror(errno)) + ": " + path);
  const DigestContext context = StartMd5();
  if (!context) return fail("no MD5 digest available");
  std::array<char, 64 * 1024> buffer{};
  while (file) {
    file.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    const auto got = static_cast<std::size_t>(file.gcount());
    if (got > 0 && EVP_DigestUpdate(context.get(), buffer.data(), got) != 1) return fail("digest update failed");
  }
  if (file.bad()) return fail("read error: " + path);
  return FinishHex(context.get());
}

}  // namespace Corvane
