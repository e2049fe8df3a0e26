#pragma once
// HTTP requests for the current engine. The transfer runs on its own thread; the result is taken
// over on the main thread in the next frame after it arrives (or at once by Wait), then
// IsDone() turns true and the completion callbacks run. "http://" and "https://" URLs. A request that
// cannot connect, times out, is cut off or sends a reply longer than Options::maxReplyBytes completes
// with Error() set and ResponseCode() 0; an HTTP error status (404, 500 ...) completes with no
// Error() and that code.
#include <cstddef>
#include <future>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/AsyncOperation.h"

namespace engine {

class WebRequest final : public AsyncOperation {
 public:
  using Fields = std::vector<std::pair<std::string, std::string>>;
  struct Options {
    double timeoutSeconds = 10.0;  // for connecting, and for each read or write
    Fields headers;
    // The reply body is held in memory whole; a longer one ends the transfer.
    std::size_t maxReplyBytes = std::size_t{16} * 1024 * 1024;
  };

  [[nodiscard]] static std::shared_ptr<WebRequest> Get(std::string url, Options options);
  // A form POST (application/x-www-form-urlencoded) of the fields in order.
  [[nodiscard]] static std::shared_ptr<WebRequest> PostForm(std::string url, Fields fields, Options options);
  // A POST of `body` as is.
  [[nodiscard]] static std::shared_ptr<WebRequest> Post(std::string url, std::string body, std::string contentType,
                                                        Options options);

  // Blocks until the transfer ends and completes the request (for callers that must not yield).
  void Wait();

  [[nodiscard]] const std::string& Url() const noexcept { return url_; }
  [[nodiscard]] int ResponseCode() const noexcept { return result_.code; }
  [[nodiscard]] const std::string& Text() const noexcept { return result_.body; }
  [[nodiscard]] const std::string& Error() const noexcept { return result_.error; }
  // Done with no error and a 2xx status.
  [[nodiscard]] bool Succeeded() const noexcept {
    return IsDone() && result_.error.empty() && result_.code >= 200 && result_.code < 300;
  }

  struct Result {
    int code = 0;
    std::string body;
    std::string error;
  };
  WebRequest(std::string url, std::future<Result> transfer);
  ~WebRequest() override;

 protected:
  void Advance() override;

 private:
  void Finish();
  std::string url_;
  std::future<Result> transfer_;
  Result result_;
};

}  // namespace engine
