#pragma once
// Checks an identity-card number and a name against the identity-verification web API and reports a
// number to a callback: the API's result when it answers code 10000, 4 for any other code, 0 when
// the reply cannot be read ("身份证信息错误").
//
// The request (form POST, "Authorization: APPCODE <code>") runs off the main thread with a timeout
// and a capped reply; the callback runs on the main thread in a later frame. No answer at all (no
// connection, timeout, reply over the cap) is logged and calls nothing. The base URL must be https
// unless it names a loopback host; otherwise nothing is sent. The access code is never logged.
// One instance, made on first use; main thread only.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/WebRequest.h"

namespace Corvane {

class RealNameAuthentication {
 public:
  using Callback = std::function<void(int)>;
  static constexpr int kVerified = 10000;
  static constexpr int kOtherCode = 4;
  static constexpr int kUnreadable = 0;
  static constexpr std::size_t kMaxReplyBytes = 64 * 1024;

  [[nodiscard]] static RealNameAuthentication& Instance();

  std::string m_Host;  // base URL (scheme and host), a setting
  std::string m_Path = "/chinadatapay/1882";
  std::string m_Querys;
  std::string m_Url;
  std::string m_Method = "POST";
  std::string m_AppCode;  // access code, a setting
  std::string m_Bodys;    // form body of the last request
  double m_TimeoutSeconds = 10.0;
  std::shared_ptr<engine::WebRequest> m_HttpRequest;  // the last request with its response

  // Sends `first` as "idcard" and `second` as "name" (UTF-8, percent-encoded). `callback` may be
  // empty: the request is still sent and its reply logged.
  void Authentication(const std::string& first, const std::string& second, Callback callback);

  // The callback value of a reply body (logs what it read).
  [[nodiscard]] static int ReadReply(const std::string& body);

  RealNameAuthentication();
};

}  // namespace Corvane
