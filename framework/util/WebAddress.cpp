/*
 * Splits a URL into scheme, host, origin and path, and decides from the parts whether it may be
 * fetched. TransportRefusal parses first and passes the resulting host to IsLoopbackHost, which
 * expects it without brackets or port, as Parse leaves it. Nothing is kept between calls.
 */
#include "framework/util/WebAddress.h"

#include <arpa/inet.h>

namespace Corvane {

std::optional<WebAddress> WebAddress::Parse(std::string_view url) {
  WebAddress address;
  const std::size_t colon = url.find("://");
  if (colon == std::string_view::npos) return std::nullopt;
  address.scheme = std::string(url.substr(0, colon));
  if (address.scheme != "http" && address.scheme != "https") return std::nullopt;
  const std::size_t hostStart = colon + 3;
  const std::size_t slash = url.find('/', hostStart);
  const std::string_view authority =
      url.substr(hostStart, slash == std::string_view::npos ? url.npos : slash - hostStart);
  address.origin = std::string(url.substr(0, hostStart + authority.size()));
  address.path = slash == std::string_view::npos ? std::string("/") : std::string(url.substr(slash));
  if (authority.find('@') != std::string_view::npos) return std::nullopt;  // no credentials in URLs
  if (!authority.empty() && authority.front() == '[') {
    const std::size_t close = authority.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    // An IPv6 host holds colons itself, so the closing bracket ends it: "[::1]:80" gives "::1".
    address.host = std::string(authority.substr(1, close - 1));
  } else {
    address.host = std::string(authority.substr(0, authority.find(':')));
  }
  if (address.host.empty()) return std::nullopt;
  return address;
}

bool WebAddress::IsLoopbackHost(std::string_view host) noexcept {
  if (host == "localhost" || host == "::1") return true;
  char text[INET_ADDRSTRLEN] = {};
  // One byte stays free for the terminator inet_pton needs; the longest dotted quad, 15
  // characters, still fits.
  if (host.size() >= sizeof(text)) return false;
  host.copy(text, host.size());
  in_addr address{};
  // A dotted quad only (inet_pton takes no short forms); 127.0.0.0/8 is this machine.
  return inet_pton(AF_INET, text, &address) == 1 && (ntohl(address.s_addr) >> 24) == 127;
}

std::string WebAddress::TransportRefusal(std::string_view url) {
  const std::optional<WebAddress> address = Parse(url);
  if (!address) return "not an http:// or https:// URL with a host: " + std::string(url);
  if (address->scheme == "http" && !IsLoopbackHost(address->host))
    return "plain http is accepted for loopback hosts only, use https: " + std::string(url);
  return {};
}

}  // namespace Corvane
