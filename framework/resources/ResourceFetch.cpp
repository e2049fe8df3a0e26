/*
 * Moves one file's bytes from an HTTP server or the local disk into a sink supplied by the entry
 * point: a string for Text, a partial file for ToFile. Fetch picks the source from the form of the
 * location, and both sources report through the same FetchResult, where an empty error means
 * success. ToFile then closes, checks size and MD5, and renames, in that order; once an error is
 * recorded the remaining steps are skipped and the partial file is removed.
 */
#include "framework/resources/ResourceFetch.h"

#include <chrono>
#include <fstream>
#include <system_error>

#include <httplib.h>
#include <openssl/x509.h>

#include "framework/util/Util.h"
#include "framework/util/WebAddress.h"

namespace Corvane {
namespace {

namespace fs = std::filesystem;

std::chrono::microseconds Micros(double seconds) {
  return std::chrono::microseconds(static_cast<std::int64_t>(seconds * 1e6));
}

using Sink = std::function<bool(const char*, std::size_t)>;

// Reads a local file through `sink` under the same cap.
FetchResult ReadLocal(const std::string& location, const FetchLimits& limits, const FetchProgress& progress,
                      const Sink& sink) {
  FetchResult result;
  constexpr std::string_view kFileScheme = "file://";
  const std::string path = location.rfind(kFileScheme, 0) == 0 ? location.substr(kFileScheme.size()) : location;
  std::error_code ec;
  // Taken once before reading, this size serves the cap, the progress total and the final
  // completeness check.
  const auto size = fs::file_size(path, ec);
  std::ifstream in(path, std::ios::binary);
  if (ec || !in) {
    result.error = "cannot read " + path;
    return result;
  }
  if (size > limits.maxBytes) {
    result.error = "body larger than " + std::to_string(limits.maxBytes) + " bytes: " + location;
    return result;
  }
  std::string buffer(64 * 1024, '\0');
  // A short read sets the stream's fail state and so ends the loop, yet gcount still reports its
  // bytes: 100000 bytes arrive as 65536 and 34464. A file of exactly 65536 bytes needs a second,
  // empty read, which the zero check catches.
  while (in) {
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    const auto got = static_cast<std::size_t>(in.gcount());
    if (got == 0) break;
    result.bytes += got;
    if (!sink(buffer.data(), got)) {
      result.error = "cannot write the bytes of " + location;
      return result;
    }
    if (progress) progress(result.bytes, size);
  }
  // The count comparison also catches a file that shrank or grew while it was being read.
  if (in.bad() || result.bytes != size) result.error = "cannot read the whole of " + path;
  // Stands in for an HTTP status, even when an error was just recorded; Ok() goes by the error
  // alone.
  result.status = 200;
  return result;
}

// Runs the GET, handing each body chunk to `sink` (false from the sink stops the transfer).
FetchResult Get(const std::string& url, const FetchLimits& limits, const FetchProgress& progress, const Sink& sink) {
  FetchResult result;
  result.error = WebAddress::TransportRefusal(url);
  if (!result.error.empty()) return result;
  // Dereferenced without a check, so an empty refusal above has to imply that the URL parses.
  const WebAddress target = *WebAddress::Parse(url);
  httplib::Client client(target.origin);
  // Checked against the system's trusted certificates (OpenSSL's default paths), host name included.
  client.enable_server_certificate_verification(true);
  client.set_connection_timeout(Micros(limits.connectTimeoutSeconds));
  client.set_read_timeout(Micros(limits.idleTimeoutSeconds));
  client.set_write_timeout(Micros(limits.idleTimeoutSeconds));
  bool overCap = false;
  std::string sinkError;
  const auto response = client.Get(
      target.path,
      [&](const httplib::Response& r) {
        result.status = r.status;
        // Returning false cancels the request before its body is read, so an error page never
        // reaches the sink.
        return r.status >= 200 && r.status < 300;
      },
      [&](const char* data, std::size_t size) {
        // Tested before the chunk is counted or passed on, so the sink never gets more than the
        // cap. With a cap of 100 and 90 bytes received, a chunk of 20 is refused and the count
        // stays 90; a chunk of 10 still fits.
        if (result.bytes + size > limits.maxBytes) {
          overCap = true;
          return false;
        }
        result.bytes += size;
        if (!sink(data, size)) {
          sinkError = "cannot write the received bytes";
          return false;
        }
        return true;
      },
      [&](std::uint64_t received, std::uint64_t total) {
        if (progress) progress(received, total);
        return true;
      });
  // The order matters: a handler that returns false makes the library report a mere cancellation,
  // so the causes noted by the handlers are tested before the library's own error.
  if (overCap) {
    result.error = "body larger than " + std::to_string(limits.maxBytes) + " bytes: " + url;
  } else if (!sinkError.empty()) {
    result.error = sinkError + ": " + url;
  } else if (result.status != 0 && (result.status < 200 || result.status >= 300)) {
    result.error = "HTTP " + std::to_string(result.status) + ": " + url;
  } else if (!response && response.error() == httplib::Error::SSLServerVerification) {
    result.error = std::string("server certificate not trusted (") +
                   X509_verify_cert_error_string(client.get_openssl_verify_result()) + "): " + url;
  } else if (!response) {
    result.error = httplib::to_string(response.error()) + ": " + url;
  } else if (const auto length = response->get_header_value<std::uint64_t>("Content-Length");
             response->has_header("Content-Length") && length != result.bytes) {
    // The header's presence is part of the condition because a chunked reply has no
    // Content-Length, and the 0 read in its place would look like a mismatch.
    result.error = "body cut off at " + std::to_string(result.bytes) + " of " + std::to_string(length) + " bytes: " + url;
  }
  return result;
}

FetchResult Fetch(const std::string& location, const FetchLimits& limits, const FetchProgress& progress,
                  const Sink& sink) {
  if (location.rfind("file://", 0) != 0 && location.find("://") != std::string::npos)
    return Get(location, limits, progress, sink);
  return ReadLocal(location, limits, progress, sink);
}

}  // namespace

FetchResult ResourceFetch::Text(const std::string& url, const FetchLimits& limits) {
  std::string body;
  FetchResult result = Fetch(url, limits, {}, [&](const char* data, std::size_t size) {
    body.append(data, size);
    return true;
  });
  // A failed transfer leaves the body empty, so callers never see half a text.
  if (result.Ok()) result.body = std::move(body);
  return result;
}

FetchResult ResourceFetch::ToFile(const std::string& url, const fs::path& destination, const FetchLimits& limits,
                              const std::optional<ExpectedFile>& expected, const FetchProgress& progress) {
  fs::path partial = destination;
  // Appends to the file name without a separator, which keeps the partial file in the
  // destination's folder. The name depends on the destination alone, so two fetches to one
  // destination must not overlap.
  partial += ".part";
  std::error_code ec;
  // A failure here is not reported by itself; it shows when the partial file cannot be created.
  if (destination.has_parent_path()) fs::create_directories(destination.parent_path(), ec);
  FetchResult result;
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    if (!out) {
      result.error = "cannot create " + partial.string();
      return result;
    }
    FetchLimits capped = limits;
    // A listed size caps the body: a server sending more is wrong, not a reason to fill the disk.
    if (expected && expected->size < capped.maxBytes) capped.maxBytes = expected->size;
    result = Fetch(url, capped, progress, [&](const char* data, std::size_t size) {
      out.write(data, static_cast<std::streamsize>(size));
      return static_cast<bool>(out);
    });
    // Closing flushes what the stream still buffers, so a full disk may show only now. The stream
    // has to be closed before the file is hashed and renamed.
    out.close();
    if (result.Ok() && !out) result.error = "cannot write " + partial.string();
  }
  if (result.Ok() && expected) {
    // The cap already stopped a longer body; this finds a shorter one, and spares hashing it. The
    // MD5 is then taken from the file on disk, so it covers the writing as well as the transfer.
    if (result.bytes != expected->size) {
      result.error = "size " + std::to_string(result.bytes) + " differs from the listed " +
                     std::to_string(expected->size) + ": " + url;
    } else if (const auto digest = Util::md5file(partial.string()); !digest) {
      result.error = digest.Error();
    } else if (digest.Value() != expected->md5) {
      result.error = "MD5 " + digest.Value() + " differs from the listed " + expected->md5 + ": " + url;
    }
  }
  if (result.Ok()) {
    fs::rename(partial, destination, ec);
    if (ec) result.error = "cannot rename " + partial.string() + ": " + ec.message();
  }
  // The outcome of the removal is ignored, so the error that led here is the one returned.
  if (!result.Ok()) fs::remove(partial, ec);
  return result;
}

}  // namespace Corvane
