#pragma once
#include "framework/facade/IMessage.h"

namespace Corvane {

class Message final : public IMessage {
 public:
  explicit Message(std::string name, std::any body = {}, std::optional<std::string> type = std::nullopt)
      : m_Name(std::move(name)), m_Body(std::move(body)), m_Type(std::move(type)) {}

  [[nodiscard]] const std::string& Name() const override { return m_Name; }
  [[nodiscard]] const std::any& Body() const override { return m_Body; }
  void SetBody(std::any body) override { m_Body = std::move(body); }
  [[nodiscard]] const std::optional<std::string>& Type() const override { return m_Type; }
  void SetType(std::optional<std::string> type) override { m_Type = std::move(type); }
  [[nodiscard]] std::string ToString() const override;

  // A body's text: texts and numbers as written, an empty body as "null", anything else by type name.
  [[nodiscard]] static std::string BodyText(const std::any& body);

 private:
  std::string m_Name;
  std::any m_Body;
  std::optional<std::string> m_Type;
};

}  // namespace Corvane
