/*
 * Hands the message's text body to the INIConfig singleton as the resource name; a message without
 * a body still calls InitINI, with an empty name.
 */
#include "framework/startup/ConfigCommand.h"

#include "framework/config/INIConfig.h"
#include "framework/facade/Message.h"

namespace Corvane {

void ConfigCommand::Execute(const IMessage& message) {
  const std::string name = message.Body().has_value() ? Message::BodyText(message.Body()) : std::string();
  INIConfig::Instance().InitINI(name);
}

}  // namespace Corvane
