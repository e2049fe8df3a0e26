/*
 * Hosts the relay connection screens and stands between them and the rest of the client. Configure
 * must come first, since it builds the screens; until then each operation is refused or does
 * nothing. Calls go down to the screens, which call back through the listener methods: some fetch
 * the room name or the match from setup_, the others turn a lost or left connection into a
 * GameDispatcher event.
 */
#include "framework/network/SimConnection.h"

#include <spdlog/spdlog.h>

#include "net/DisPatcherCommonClass.h"
#include "net/GameDispatcher.h"
#include "platform/engine/Time.h"

namespace Corvane {

using simfw::relay::DisconnectCause;

void SimConnection::Configure(SimConnectionSetup setup) {
  // The old screens are destroyed before setup_ is replaced, because their callbacks read setup_
  // through RoomName and MakeMatch and must not meet the next configuration's functions.
  screens_.reset();
  setup_ = std::move(setup);
  screens_ = std::make_unique<simfw::relay::ConnectionScreens>(setup_.settings,
                                                               static_cast<ConnectionScreenListener&>(*this));
}

void SimConnection::ResumeRoom() {
  if (screens_ == nullptr) {
    spdlog::error("SimConnection: no connection settings yet");
    return;
  }
  screens_->ResumeRoom();
}

bool SimConnection::Connect(int regionIndex) {
  if (screens_ == nullptr) {
    spdlog::error("SimConnection: no connection settings yet");
    return false;
  }
  return screens_->Connect(regionIndex);
}

void SimConnection::Disconnect() {
  if (screens_ != nullptr) screens_->Disconnect();
}

void SimConnection::Leave() {
  if (screens_ != nullptr) screens_->Leave();
}

void SimConnection::Run(std::int64_t elapsedMicros) {
  if (screens_ != nullptr) screens_->Update(elapsedMicros);
}

void SimConnection::Update() {
  // Seconds become whole microseconds, the fraction cut off: a frame of 0.25 s gives 250000.
  Run(static_cast<std::int64_t>(static_cast<double>(engine::Time::UnscaledDeltaTime()) * 1e6));
}

// Without a roomName function the screens get an empty name.
std::string SimConnection::RoomName() { return setup_.roomName ? setup_.roomName() : std::string(); }

std::optional<simfw::relay::SimMatchSetup> SimConnection::MakeMatch(std::span<const std::uint8_t> settings,
                                                                    int roomPlayers) {
  if (!setup_.makeMatch) {
    spdlog::error("SimConnection: no match maker for the room's match");
    return std::nullopt;
  }
  return setup_.makeMatch(settings, roomPlayers);
}

void SimConnection::OnConnectDropped(DisconnectCause cause) {
  spdlog::warn("relay connection dropped while connecting: {}", simfw::relay::ToString(cause));
  GameDispatcher::Instance().DisPath(DisPatcherCommonClass::m_DisConnect_AutoReconnect);
}

void SimConnection::OnLeftRoom() { GameDispatcher::Instance().DisPath(DisPatcherCommonClass::m_OnLevenRoom); }

void SimConnection::OnLinkLost(DisconnectCause cause) {
  spdlog::warn("relay connection lost in game: {}", simfw::relay::ToString(cause));
  GameDispatcher::Instance().DisPath(DisPatcherCommonClass::m_OnServerLinkLost);
}

}  // namespace Corvane
