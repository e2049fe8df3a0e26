#pragma once
// The simulation framework's connection screens as the client hosts them: a component that owns the
// screens, runs them once per frame in unscaled frame time, and turns a dropped relay connection into
// the in-match events the match client listens to on GameDispatcher:
//   10004 (m_OnLevenRoom)              the client itself left the match (Leave or Disconnect in game);
//   10005 (m_DisConnect_AutoReconnect) it dropped while connecting, for any cause but the client's own;
//   10006 (m_OnServerLinkLost)         it dropped in game for any other cause (the verified frame is
//                                      kept for a rejoin of the same match first).
// The layer that knows the simulation hands over how a room's match is made and which room the
// connecting screen joins. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/engine/Component.h"
#include "platform/simfw/relay/ConnectionScreens.h"

namespace Corvane {

struct SimConnectionSetup {
  simfw::relay::ConnectionSettings settings;
  // The room the connecting screen joins or creates once connected.
  std::function<std::string()> roomName;
  // A room's match from its settings and player count; none (logged by the maker) gives the join up.
  std::function<std::optional<simfw::relay::SimMatchSetup>(std::span<const std::uint8_t>, int)> makeMatch;
};

class SimConnection : public engine::Behaviour, private simfw::relay::ConnectionScreenListener {
 public:
  // The component made last; null once it is destroyed.
  [[nodiscard]] static SimConnection* Instance() noexcept { return instance_.Get(); }

  // Replaces the screens (and any match they run) by new ones on the connect screen.
  void Configure(SimConnectionSetup setup);
  // Null before Configure.
  [[nodiscard]] simfw::relay::ConnectionScreens* Screens() noexcept { return screens_.get(); }

  // The screens' operations (each logged and refused before Configure).
  void ResumeRoom();
  bool Connect(int regionIndex);
  void Disconnect();
  void Leave();
  [[nodiscard]] bool HasRelayClient() const noexcept { return screens_ != nullptr && screens_->HasRelayClient(); }

  // One pass of the screens by `elapsedMicros` of match time (the frame update's own pass uses the
  // unscaled frame time).
  void Run(std::int64_t elapsedMicros);

 protected:
  void Awake() override { instance_ = this; }
  void Update() override;

 private:
  std::string RoomName() override;
  std::optional<simfw::relay::SimMatchSetup> MakeMatch(std::span<const std::uint8_t> settings, int roomPlayers) override;
  void OnConnectDropped(simfw::relay::DisconnectCause cause) override;
  void OnLeftRoom() override;
  void OnLinkLost(simfw::relay::DisconnectCause cause) override;

  static inline engine::Ref<SimConnection> instance_;
  SimConnectionSetup setup_;
  std::unique_ptr<simfw::relay::ConnectionScreens> screens_;
};

}  // namespace Corvane
