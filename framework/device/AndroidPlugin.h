#pragma once
// Holds the host activity and takes the two text messages the Android side sends by method name.
// Headless there is no activity (`m_androidObj` empty). Main thread only.
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"

namespace Corvane {

class AndroidPlugin : public engine::Behaviour {
 public:
  static constexpr const char* kPlayerClass = "corvane.engine.PlayerActivity";
  static constexpr const char* kActivityField = "currentActivity";

  std::optional<std::string> m_androidObj;  // the host activity, by name

  void HostMethod1(std::string_view text);
  void HostMethod2(std::string_view text);

 protected:
  void Awake() override;
};

}  // namespace Corvane
