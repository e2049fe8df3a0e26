/*
 * Posts a name and card number as a web form and turns the JSON reply into one number for the
 * caller. Authentication builds the body and URL, refuses an unsuitable host, then posts; on
 * completion ReadReply runs the text through RealNameRoot::Parse and IntOf. The host and access
 * code are read once, when Instance() first builds the object, so later changes to the settings
 * are not picked up.
 */
#include "framework/platformsdk/RealNameAuthentication.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "framework/platformsdk/PlatformSettings.h"
#include "framework/platformsdk/RealNameRoot.h"
#include "framework/util/WebAddress.h"

namespace Corvane {
namespace {

constexpr const char* kContentType = "application/x-www-form-urlencoded; charset=UTF-8";

// Form encoding of UTF-8 text: unreserved bytes as they are, every other byte as %XX.
std::string FormEncode(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    // Where char is signed, a byte such as 0xE4 is negative and b >> 4 would index before kHex;
    // unsigned gives 14 and 4, hence "%E4".
    const auto b = static_cast<unsigned char>(c);
    if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '-' || b == '.' ||
        b == '_' || b == '~') {
      out += c;
    } else {
      out += '%';
      out += kHex[b >> 4];
      out += kHex[b & 0xF];
    }
  }
  return out;
}

// A 32-bit integer in text, with optional blanks around it and an optional sign.
std::optional<int> IntOf(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  const auto last = text.find_last_not_of(" \t");
  if (first == std::string::npos) return std::nullopt;
  // from_chars takes a minus sign but no plus sign or blanks, so those are stepped over here: "
  // +12 " reads as 12.
  const char* begin = text.data() + first + (text[first] == '+' ? 1 : 0);
  const char* end = text.data() + last + 1;
  int n = 0;
  const auto [ptr, ec] = std::from_chars(begin, end, n);
  // Text left over ("12a") or a value beyond int is refused, not cut short.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return n;
}

std::string TextOf(const nlohmann::json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return {};
  // dump() turns the number 10000 into the same text as the string "10000", so IntOf reads both
  // alike.
  return it->is_string() ? it->get<std::string>() : it->dump();
}

}  // namespace

RealNameAuthentication& RealNameAuthentication::Instance() {
  static RealNameAuthentication instance;
  return instance;
}

RealNameAuthentication::RealNameAuthentication()
    : m_Host(PlatformSettings::RealNameHost()), m_AppCode(PlatformSettings::RealNameAppCode()) {}

void RealNameAuthentication::Authentication(const std::string& first, const std::string& second, Callback callback) {
  m_Bodys = "idcard=" + FormEncode(first) + "&name=" + FormEncode(second);
  m_Url = m_Host + m_Path + (m_Querys.empty() ? std::string() : "?" + m_Querys);
  // Checked before Post, since the request carries the access code and the identity data. On
  // refusal the callback is not run.
  if (const std::string refusal = WebAddress::TransportRefusal(m_Host); !refusal.empty()) {
    spdlog::error("身份验证地址必须是https: {}", refusal);
    return;
  }
  engine::WebRequest::Options options{m_TimeoutSeconds, {{"Authorization", "APPCODE " + m_AppCode}}, kMaxReplyBytes};
  m_HttpRequest = engine::WebRequest::Post(m_Url, m_Bodys, kContentType, std::move(options));
  // An HTTP error status still carries a reply, read like any other; no reply at all calls nothing.
  m_HttpRequest->OnCompleted([callback = std::move(callback)](engine::AsyncOperation& operation) {
    const auto& request = static_cast<const engine::WebRequest&>(operation);
    if (!request.Error().empty()) return;  // logged by the request
    const int value = ReadReply(request.Text());
    if (callback) callback(value);
  });
}

std::optional<RealNameRoot> RealNameRoot::Parse(std::string_view body) {
  // With exceptions off, bad JSON gives a discarded value, which is not an object and so ends in
  // nullopt.
  const nlohmann::json root = nlohmann::json::parse(body, nullptr, false);
  if (!root.is_object()) return std::nullopt;
  const auto data = root.find("data");
  if (data == root.end() || !data->is_object() || !data->contains("result")) return std::nullopt;
  return RealNameRoot{.code = TextOf(root, "code"),
                      .message = TextOf(root, "message"),
                      .data = {.result = TextOf(*data, "result")},
                      .seqNo = root.contains("seqNo") ? TextOf(root, "seqNo") : TextOf(*data, "seqNo")};
}

int RealNameAuthentication::ReadReply(const std::string& body) {
  // The result is read before the code, so an unreadable result gives 0 whatever the code.
  const std::optional<RealNameRoot> root = RealNameRoot::Parse(body);
  // Each step runs only if the one before gave a value: code 10000 with result "1" returns 1, code
  // 10001 with result "1" returns 4, and result "x" returns 0.
  const std::optional<int> result = root ? IntOf(root->data.result) : std::nullopt;
  const std::optional<int> code = result ? IntOf(root->code) : std::nullopt;
  if (!code) {
    spdlog::error("身份证信息错误");
    return kUnreadable;
  }
  spdlog::info("{}   {}   {}   {}", *code, root->message, *result, root->seqNo);
  return *code == kVerified ? *result : kOtherCode;
}

}  // namespace Corvane
