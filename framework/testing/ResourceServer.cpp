/*
 * Answers GET requests from a folder on a background thread and lets a test spoil the answer for
 * chosen paths. Each request is logged, its fault looked up, its body read or replaced, and then
 * the fault shapes the reply. The log, the fault table and the stop flag are shared between the
 * test's thread and the server's threads under one mutex. The constructor returns once the server
 * is running, and the destructor releases stalled replies before it joins.
 */
#include "framework/testing/ResourceServer.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <httplib.h>

namespace Corvane::testing {

namespace fs = std::filesystem;

namespace {

std::unique_ptr<httplib::Server> MakeServer(const TestCertificates* tls) {
  if (tls == nullptr) return std::make_unique<httplib::Server>();
  auto server = std::make_unique<httplib::SSLServer>(tls->certificate.c_str(), tls->key.c_str());
  if (!server->is_valid())
    throw std::runtime_error("ResourceServer: the TLS certificate or key cannot be used");
  return server;
}

}  // namespace

ResourceServer::ResourceServer(fs::path root, const TestCertificates* tls)
    : root_(std::move(root)), server_(MakeServer(tls)), scheme_(tls != nullptr ? "https" : "http") {
  server_->Get(R"(/(.*))", [this](const httplib::Request& request, httplib::Response& response) {
    const std::string path = request.matches[1];
    Fault fault = Fault::None;
    std::string replacement;
    {
      // Handlers run on the library's worker threads. The lock covers only the log and the fault
      // lookup, so slow file reads do not hold up the test's own calls.
      std::lock_guard lock(mutex_);
      // Logged before the lookup, so requests that end in an error are recorded too.
      requests_.push_back(path);
      if (const auto it = faults_.find(path); it != faults_.end()) std::tie(fault, replacement) = it->second;
    }
    std::string body;
    if (fault == Fault::Replaced) {
      body = replacement;
    } else {
      std::ifstream file(root_ / path, std::ios::binary);
      // Every fault except Replaced needs a readable file: without one, or with ".." in the path,
      // the answer is 404 whatever fault is set.
      if (!file || path.find("..") != std::string::npos) {
        response.status = 404;
        return;
      }
      std::ostringstream bytes;
      bytes << file.rdbuf();
      body = bytes.str();
    }
    switch (fault) {
      case Fault::NotFound:
        response.status = 404;
        return;
      case Fault::ServerError:
        response.status = 500;
        return;
      case Fault::Corrupt:
        // XOR with a nonzero value is sure to change the byte and keeps the length. In a 10-byte
        // body byte 5 changes, for example from 0x41 to 0x1B.
        if (!body.empty()) body[body.size() / 2] = static_cast<char>(body[body.size() / 2] ^ 0x5A);
        break;
      case Fault::Truncated:
      case Fault::Stalled: {
        // The provider runs after this handler has returned, so it shares ownership of the body
        // instead of referring to a local.
        const auto shared = std::make_shared<std::string>(std::move(body));
        const bool stall = fault == Fault::Stalled;
        response.set_content_provider(shared->size(), "application/octet-stream",
                                      [this, shared, stall](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                        // With a 10-byte body the first call sends 5 bytes; the
                                        // next arrives at offset 5 and returns false, which ends
                                        // the reply with 5 announced bytes unsent.
                                        if (offset == 0 && !shared->empty()) {
                                          sink.write(shared->data(), shared->size() / 2);
                                          return true;
                                        }
                                        if (stall) {
                                          std::unique_lock lock(mutex_);
                                          // Waiting releases the mutex, so other requests and the
                                          // test's calls proceed during a stall.
                                          released_.wait(lock, [this] { return stopping_; });
                                        }
                                        return false;
                                      });
        return;
      }
      case Fault::None:
      case Fault::Replaced:
        break;
    }
    response.set_content(body, "application/octet-stream");
  });
  // Binding before the thread starts means the port is known by the time BaseUrl can be called.
  port_ = server_->bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // A stop before the accept loop runs would be lost and leave the loop running for ever.
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

ResourceServer::~ResourceServer() {
  {
    std::lock_guard lock(mutex_);
    // Must come before the join: a stalled reply waits for this flag, and the listening thread
    // cannot finish while a worker is still held.
    stopping_ = true;
  }
  released_.notify_all();
  server_->stop();
  thread_.join();
}

std::string ResourceServer::BaseUrl() const {
  return scheme_ + "://127.0.0.1:" + std::to_string(port_) + "/";
}

void ResourceServer::SetFault(const std::string& path, Fault fault, std::string replacement) {
  std::lock_guard lock(mutex_);
  // Replaces any earlier fault for the path and applies to every later request until changed or
  // cleared.
  faults_[path] = {fault, std::move(replacement)};
}

void ResourceServer::ClearFaults() {
  std::lock_guard lock(mutex_);
  faults_.clear();
}

std::vector<std::string> ResourceServer::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

void ResourceServer::ClearRequests() {
  std::lock_guard lock(mutex_);
  requests_.clear();
}

}  // namespace Corvane::testing
