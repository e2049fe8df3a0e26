#pragma once
// One HTTP GET or form POST at a time for the scripts. The result reaches the request's callback in
// the frame the transfer completes, as the manager's one reused CallBackArgs record: an error text
// (transport failure, time-out, a reply over maxReplyBytes or an HTTP status other than 2xx), the
// error "未请求到用户" for the body "null", or the body. The manager is idle again before the
// callback runs, so the callback may start the next request; a request made while busy is dropped
// with a warning and never called back. Main thread only.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "framework/facade/Base.h"

namespace engine {
class WebRequest;
}

namespace Corvane {

struct CallBackArgs {
  bool HasError = false;
  std::string ErrorMsg;
  std::string Value;
};

class NetWorkHttpManager : public Manager {
 public:
  using CallBack = std::function<void(CallBackArgs&)>;
  using Dic = std::map<std::string, std::string>;
  static constexpr double kDefaultTimeoutSeconds = 10.0;
  // The scripts' requests answer with short texts (JSON records).
  static constexpr std::size_t kDefaultMaxReplyBytes = std::size_t{1024} * 1024;
  static constexpr const char* kNullBodyError = "未请求到用户";

  // For connecting and for each read or write of a request.
  double timeoutSeconds = kDefaultTimeoutSeconds;
  // A longer reply is not held: the request ends with an error.
  std::size_t maxReplyBytes = kDefaultMaxReplyBytes;

  // Starts a form POST of `dic` to `url` when IsPost, else a GET of `url`; false (dropped, logged)
  // while another request is under way.
  bool SendData(const std::string& url, CallBack callBack, bool IsPost, const Dic& dic);
  [[nodiscard]] bool IsBusy() const noexcept { return m_IsBusy; }

  // The form the scripts may fill; adding a key already present fails.
  bool AddValueToDic(const std::string& key, const std::string& value);
  void RemoveValueToDic(const std::string& key) { m_httpDic.erase(key); }
  [[nodiscard]] Dic& GetDic() noexcept { return m_httpDic; }
  void ClearDic() noexcept { m_httpDic.clear(); }

 private:
  void OnDone(const engine::WebRequest& request);

  CallBack m_CallBack;
  CallBackArgs m_CallBackArgs;
  bool m_IsBusy = false;
  Dic m_httpDic;
  std::shared_ptr<engine::WebRequest> m_Request;
};

}  // namespace Corvane
