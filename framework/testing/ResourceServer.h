#pragma once
// Test support: a loopback HTTP (or HTTPS) server over a folder of package trees, with real sizes, a
// log of the request paths in arrival order, and faults on demand per path.
#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "framework/testing/TestCertificates.h"

namespace httplib {
class Server;
}

namespace Corvane::testing {

enum class Fault {
  None,
  NotFound,      // 404
  ServerError,   // 500
  Corrupt,       // the right length with one byte changed
  Truncated,     // announces the full length, sends half and closes
  Stalled,       // sends the headers and half the body, then nothing until the server stops
  Replaced,      // serves the body given with the fault instead of the file
};

class ResourceServer {
 public:
  // Serves the files below `root` at their relative paths on 127.0.0.1 (a free port); over TLS with
  // the server certificate of `tls` when given.
  explicit ResourceServer(std::filesystem::path root, const TestCertificates* tls = nullptr);
  ResourceServer(const ResourceServer&) = delete;
  ResourceServer& operator=(const ResourceServer&) = delete;
  ~ResourceServer();

  // "http://127.0.0.1:PORT/" ("https://" with TLS)
  [[nodiscard]] std::string BaseUrl() const;
  // `path` as requested, without the leading "/" (for example "lua/files.txt").
  void SetFault(const std::string& path, Fault fault, std::string replacement = {});
  void ClearFaults();
  [[nodiscard]] std::vector<std::string> Requests() const;
  void ClearRequests();

 private:
  std::filesystem::path root_;
  std::unique_ptr<httplib::Server> server_;
  std::string scheme_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable released_;
  bool stopping_ = false;
  std::vector<std::string> requests_;
  std::map<std::string, std::pair<Fault, std::string>> faults_;
};

}  // namespace Corvane::testing
