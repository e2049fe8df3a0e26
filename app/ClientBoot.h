#pragma once
// The boot scene of the headless client: the persistent manager object, the loading-view object and
// the entry component that starts the client through the facade with the INI resource "Config/Client".
// Needs a current engine. Main thread only.
#include <optional>
#include <string>

namespace app {

inline constexpr const char* kBootSceneName = "StartScene";
inline constexpr const char* kConfigName = "Client";

// The INI built into the binary, used unless another text is given.
[[nodiscard]] const char* DefaultConfigText() noexcept;

// Installs the INI text (nullopt: the built-in one) as the configuration resource, registers the
// boot scene and loads it; the managers exist when this returns.
void BootClient(const std::optional<std::string>& configText);

}  // namespace app
