/*
 * Runs one web request at a time and reports its outcome through one callback. SendData stores the
 * callback, marks the manager busy and starts the transfer; its completion leads to OnDone, which
 * frees the manager, sorts the reply into error or value and calls back. A request dropped because
 * the manager is busy does not get its callback called.
 */
#include "framework/network/NetWorkHttpManager.h"

#include <spdlog/spdlog.h>

#include "platform/engine/Object.h"
#include "platform/engine/WebRequest.h"

namespace Corvane {

bool NetWorkHttpManager::SendData(const std::string& url, CallBack callBack, bool IsPost, const Dic& dic) {
  if (m_IsBusy) {
    spdlog::warn("NetWorkHttpManager busy: request to {} dropped", url);
    return false;
  }
  m_CallBack = std::move(callBack);
  m_IsBusy = true;
  const engine::WebRequest::Options options{timeoutSeconds, {}, maxReplyBytes};
  // The fields in `dic` are sent with a POST only; a GET uses the url as it stands.
  m_Request = IsPost ? engine::WebRequest::PostForm(url, engine::WebRequest::Fields(dic.begin(), dic.end()), options)
                     : engine::WebRequest::Get(url, options);
  // The manager may be gone when the transfer ends: then nobody is called back.
  m_Request->OnCompleted([self = engine::Ref<NetWorkHttpManager>(this), request = m_Request](engine::AsyncOperation&) {
    if (NetWorkHttpManager* manager = self.Get()) manager->OnDone(*request);
  });
  return true;
}

void NetWorkHttpManager::OnDone(const engine::WebRequest& request) {
  // The busy mark is cleared and the callback moved to a local first, so the callback can itself
  // call SendData without overwriting the function being run.
  m_IsBusy = false;
  m_Request.reset();
  CallBack callBack = std::move(m_CallBack);
  m_CallBack = nullptr;
  if (!callBack) return;
  // A transfer error takes precedence over the status. Without one, a code outside 200 to 299
  // becomes the message, so 404 gives "HTTP/1.1 404".
  std::string error = request.Error();
  if (error.empty() && (request.ResponseCode() < 200 || request.ResponseCode() >= 300))
    error = "HTTP/1.1 " + std::to_string(request.ResponseCode());
  if (!error.empty()) {
    m_CallBackArgs.HasError = true;
    m_CallBackArgs.ErrorMsg = error;
  } else if (request.Text() == "null") {
    m_CallBackArgs.HasError = true;
    m_CallBackArgs.ErrorMsg = kNullBodyError;
  } else {
    m_CallBackArgs.HasError = false;
    m_CallBackArgs.ErrorMsg.clear();
    m_CallBackArgs.Value = request.Text();
  }
  callBack(m_CallBackArgs);
}

bool NetWorkHttpManager::AddValueToDic(const std::string& key, const std::string& value) {
  // emplace leaves an existing key's value unchanged, so the first value added stays.
  if (!m_httpDic.emplace(key, value).second) {
    spdlog::error("AddValueToDic: the key {} is already present", key);
    return false;
  }
  return true;
}

}  // namespace Corvane
