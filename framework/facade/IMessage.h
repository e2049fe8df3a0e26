#pragma once
// A framework message: a name, a body of any type and an optional type text. Sent through the facade
// and delivered by the controller to the command registered for its name, or else to every view that
// listens to it.
#include <any>
#include <optional>
#include <string>

namespace Corvane {

class IMessage {
 public:
  virtual ~IMessage() = default;
  [[nodiscard]] virtual const std::string& Name() const = 0;
  [[nodiscard]] virtual const std::any& Body() const = 0;
  virtual void SetBody(std::any body) = 0;
  [[nodiscard]] virtual const std::optional<std::string>& Type() const = 0;
  virtual void SetType(std::optional<std::string> type) = 0;
  // "Notification Name: <name>\nBody:<body text or null>\nType:<type or null>".
  [[nodiscard]] virtual std::string ToString() const = 0;
};

}  // namespace Corvane
