#pragma once
// The parts of an "http://" or "https://" URL that decide where a request goes, and the transport
// rule for anything the client fetches and then acts on (resource packages, scripts, identity
// checks): https to any host, whose certificate is verified; plain http only to this machine, where
// nobody on the network path can read or change the bytes. Any thread.
#include <optional>
#include <string>
#include <string_view>

namespace Corvane {

struct WebAddress {
  std::string scheme;  // "http" or "https"
  std::string host;    // without brackets or port
  std::string origin;  // "scheme://host[:port]"
  std::string path;    // from the first "/" after the host on ("/" when there is none)

  // nullopt for another scheme or a URL without a host.
  [[nodiscard]] static std::optional<WebAddress> Parse(std::string_view url);
  // "localhost", 127.0.0.0/8 and "::1".
  [[nodiscard]] static bool IsLoopbackHost(std::string_view host) noexcept;
  // Why `url` may not be fetched, or empty when it may.
  [[nodiscard]] static std::string TransportRefusal(std::string_view url);
};

}  // namespace Corvane
