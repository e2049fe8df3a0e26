/*
 * Runs HTTP transfers on worker threads and hands their results back through a future. Get and
 * Post wrap a call to Send in a closure, PostForm goes through Post, and Start launches the
 * closure and registers the request with the current engine. Advance polls the future and Wait
 * blocks on it; both end in Finish, which stores the result before completing the request. The
 * worker uses only what its closure captured, never the WebRequest object.
 */
#include "platform/engine/WebRequest.h"

#include <chrono>
#include <cstdint>

#include <httplib.h>
#include <spdlog/spdlog.h>

#include "platform/engine/Engine.h"

namespace engine {
namespace {

struct Target {
  std::string origin;  // "http://host:port" or "https://..."
  std::string path;    // "/..." with the query
};

bool Split(const std::string& url, Target& target, std::string& error) {
  const auto schemeEnd = url.find("://");
  const std::string scheme = schemeEnd == std::string::npos ? std::string{} : url.substr(0, schemeEnd);
  if (scheme != "http" && scheme != "https") {
    error = "unsupported URL (http:// and https:// only): " + url;
    return false;
  }
  const auto slash = url.find('/', schemeEnd + 3);
  target.origin = url.substr(0, slash);
  target.path = slash == std::string::npos ? "/" : url.substr(slash);
  if (target.origin.size() == schemeEnd + 3) {
    error = "URL without a host: " + url;
    return false;
  }
  return true;
}

// The same limit applies separately to connecting, reading and writing, so a whole transfer can
// last longer than timeoutSeconds.
void Configure(httplib::Client& client, double timeoutSeconds) {
  const auto usec = static_cast<std::int64_t>(timeoutSeconds * 1e6);
  const auto timeout = std::chrono::microseconds(usec);
  client.set_connection_timeout(timeout);
  client.set_read_timeout(timeout);
  client.set_write_timeout(timeout);
}

// Sends the request with the options' headers and time-outs, holding at most maxReplyBytes of reply.
WebRequest::Result Send(const Target& target, httplib::Request request, const WebRequest::Options& options) {
  httplib::Client client(target.origin);
  Configure(client, options.timeoutSeconds);
  request.path = target.path;
  for (const auto& [name, value] : options.headers) request.headers.emplace(name, value);
  std::string reply;
  bool overCap = false;
  request.content_receiver = [&](const char* data, std::size_t length, std::uint64_t, std::uint64_t) {
    // Tested before appending, so reply never grows past the cap. With a cap of 10 and 8 bytes
    // held, a chunk of 3 ends the transfer, while a chunk of 2 still fits.
    if (reply.size() + length > options.maxReplyBytes) {
      overCap = true;
      return false;
    }
    reply.append(data, length);
    return true;
  };
  const httplib::Result response = client.send(request);
  // Must come before the response check: refusing a chunk makes the library report a failure as
  // well, and its message would hide the real reason.
  if (overCap) return {0, {}, "reply over " + std::to_string(options.maxReplyBytes) + " bytes"};
  if (!response) return {0, {}, httplib::to_string(response.error())};
  return {response->status, std::move(reply), {}};
}

httplib::Request WithBody(std::string method, std::string body, const std::string& contentType) {
  httplib::Request request;
  request.method = std::move(method);
  request.set_header("Content-Type", contentType);
  request.body = std::move(body);
  return request;
}

std::shared_ptr<WebRequest> Start(std::string url, std::function<WebRequest::Result(const Target&)> transfer) {
  Target target;
  std::string error;
  std::future<WebRequest::Result> future;
  if (Split(url, target, error)) {
    // The target is captured by copy because Start returns while the worker may still be running.
    future = std::async(std::launch::async, [transfer = std::move(transfer), target] { return transfer(target); });
  } else {
    // A bad URL yields a future that is already ready, so the failure reaches the caller by the
    // same path as a failed transfer.
    std::promise<WebRequest::Result> failed;
    failed.set_value({0, {}, error});
    future = failed.get_future();
  }
  auto request = std::make_shared<WebRequest>(std::move(url), std::move(future));
  Engine::Current().Track(request);
  return request;
}

}  // namespace

WebRequest::WebRequest(std::string url, std::future<Result> transfer)
    : url_(std::move(url)), transfer_(std::move(transfer)) {}

// A request dropped while its transfer runs waits for it (bounded by the timeouts).
WebRequest::~WebRequest() = default;

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, Options options) {
  return Start(std::move(url), [options = std::move(options)](const Target& target) {
    httplib::Request request;
    request.method = "GET";
    return Send(target, std::move(request), options);
  });
}

std::shared_ptr<WebRequest> WebRequest::PostForm(std::string url, Fields fields, Options options) {
  // In the given order (the library's parameter map would sort them), names encoded as values are.
  std::string body;
  for (const auto& [name, value] : fields) {
    // Each pair adds at least "=", so an empty body means this is the first pair. Fields a = 1 and
    // b = 2 give "a=1&b=2".
    if (!body.empty()) body += '&';
    body += httplib::detail::encode_query_param(name) + '=' + httplib::detail::encode_query_param(value);
  }
  return Post(std::move(url), std::move(body), "application/x-www-form-urlencoded", std::move(options));
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body, std::string contentType,
                                             Options options) {
  return Start(std::move(url), [request = WithBody("POST", std::move(body), contentType),
                                options = std::move(options)](const Target& target) {
    return Send(target, request, options);
  });
}

void WebRequest::Advance() {
  // A zero wait only polls, so the calling thread is not held up by a running transfer.
  if (transfer_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) Finish();
}

void WebRequest::Wait() {
  // Finish has already consumed the future of a completed request, so waiting on it again would be
  // invalid.
  if (IsDone()) return;
  transfer_.wait();
  Finish();
}

void WebRequest::Finish() {
  // get() can be called only once and rethrows anything the transfer threw. The result is stored
  // before Complete so that completion callbacks can read it.
  result_ = transfer_.get();
  if (!result_.error.empty()) spdlog::error("request to {} failed: {}", url_, result_.error);
  Complete();
}

}  // namespace engine
