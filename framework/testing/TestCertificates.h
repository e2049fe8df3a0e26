#pragma once
// Test support: a certificate authority made for one test run and a server certificate it signed
// for 127.0.0.1 and localhost, written as PEM files, for loopback TLS servers. A client trusts the
// authority while a TrustedAuthority names it.
#include <filesystem>
#include <optional>
#include <string>

namespace Corvane::testing {

struct TestCertificates {
  std::filesystem::path authority;    // the CA's certificate
  std::filesystem::path certificate;  // the server's certificate
  std::filesystem::path key;          // the server's private key

  // Generates fresh keys (P-256) and both certificates below `folder`.
  [[nodiscard]] static TestCertificates Write(const std::filesystem::path& folder);
};

// While it lives, OpenSSL's default CA file (what clients of this process and of processes it starts
// trust) is `authority`; the variable's earlier value comes back after. Not thread-safe: make it
// while no other thread reads the environment.
class TrustedAuthority {
 public:
  explicit TrustedAuthority(const std::filesystem::path& authority);
  TrustedAuthority(const TrustedAuthority&) = delete;
  TrustedAuthority& operator=(const TrustedAuthority&) = delete;
  ~TrustedAuthority();

 private:
  std::optional<std::string> previous_;
};

}  // namespace Corvane::testing
