#pragma once
// The boot scene of the headless client and the scenes the boot loads: the persistent manager
// object, the loading-view object with the start loading panel over the layer canvases, "FrameWork"
// (frame-rate meter, screen fit and the relay connection the battle scenes join matches through) and
// the entry component that starts the client through the facade with the INI resource
// "Config/Client" (the script classes of the libraries above the framework bound after its own);
// "MainGame", and the court scenes of SceneName, each a battle scene with the local player's match
// screen (fight panel, HUD and aiming markers). The UI's and the lobby's
// component types are registered before any template is read. A failed boot step asks the engine
// loop to stop. Needs a current engine. Main thread only.
#include <cstdint>
#include <optional>
#include <string>

namespace app {

inline constexpr const char* kBootSceneName = "StartScene";
inline constexpr const char* kConfigName = "Client";
// The relay region the battle scenes join matches in: the relay process's default address.
inline constexpr const char* kRelayHost = "127.0.0.1";
inline constexpr std::uint16_t kRelayPort = 7350;

// The INI built into the binary, used unless another text is given. It names a loopback resource
// server but turns the update check off, so the client boots from its packaged scripts alone.
[[nodiscard]] const char* DefaultConfigText() noexcept;

// Installs `configText` as the configuration resource (nullopt: none, so every setting takes its
// default), registers the client's scenes and loads the boot scene; the managers exist and the
// resource phase has begun when this returns.
void BootClient(const std::optional<std::string>& configText);

enum class BootState { Running, Started, Failed };
struct BootStatus {
  BootState state = BootState::Running;
  std::string message;  // the loading view's last text
};
// Where the boot stands: scripts started, stopped at a failed step, or still on its way.
[[nodiscard]] BootStatus CurrentBootStatus();

}  // namespace app
