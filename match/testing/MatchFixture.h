#pragma once
// A battle scene in a test: the engine, the framework's script state with the match's bindings, the
// hub, the event bridge, the model registry and the callbacks on the scene's root, and fixture
// scripts that record every call the native code makes into them ("Module.Function(args)").
// WithRelay() adds the hosted connection screens over the in-process relay service on a manual clock,
// and Peer() a second client of the room that plays the real match beside this one.
#include <gtest/gtest.h>

#include <any>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "framework/network/SimConnection.h"
#include "match/BattleMainSystem.h"
#include "match/CustomCallbacks.h"
#include "match/LocalDataManager.h"
#include "match/LocalModelManager.h"
#include "match/MatchRoom.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/simfw/frame/SimEvent.h"
#include "platform/simfw/relay/LocalRelayService.h"
#include "platform/simfw/relay/RelayClient.h"
#include "platform/simfw/session/SimEventBus.h"

namespace Match::testing {

// A second client of the room: the real match, seeded bots for its slots, no runner (so it is never
// the running game).
class SimPeer final : public simfw::SimCallbackListener {
 public:
  SimPeer(std::unique_ptr<simfw::relay::RelayTransport> transport, const RoomMatch& match, std::int64_t now,
          const std::string& room);
  ~SimPeer() override;
  void Tick(std::int64_t now);
  [[nodiscard]] simfw::SimGame* Game() noexcept { return game_.get(); }

  void OnGameStart(simfw::SimGame& game) override;
  void OnGameResync(simfw::SimGame& game) override { OnGameStart(game); }

 private:
  RoomMatch match_;
  MatchMaker maker_;
  simfw::relay::RelayClient client_;
  std::unique_ptr<simfw::SimGame> game_;
};

class MatchFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 30.0f;

  MatchFixture();
  ~MatchFixture() override;

  // Runs a chunk in the script state: its first result as text, or "error: ..." .
  std::string Run(const std::string& code);
  // The script calls recorded since the last Take, in order.
  std::vector<std::string> TakeCalls();
  // The GameDispatcher events seen since the last Take: "10011", "10109 show=1 first=1 team=1 pos=1".
  std::vector<std::string> TakeEvents();

  // The connection screens over the in-process relay, for rooms of `match`.
  void WithRelay(const RoomMatch& match, int localPlayers = 1);
  std::unique_ptr<SimPeer> Peer(const std::string& room = "final");
  // Frames of kFrame: the relay service, then the peer, then the engine (and the screens in it).
  void Frames(int count, SimPeer* peer = nullptr);
  [[nodiscard]] simfw::relay::ConnectionScreens& Screens() { return *connection->Screens(); }

  template <simfw::SimEventType T>
  static void Deliver(const T& event) {
    simfw::EventRecord record;
    record.type = &simfw::EventTypeOf<T>();
    std::memcpy(record.payload, &event, sizeof(T));
    simfw::SimEventBus::Running().Publish(record);
  }

  engine::Engine engine;
  engine::GameObject* root = nullptr;
  BattleMainSystem* hub = nullptr;
  LocalDataManager* data = nullptr;
  LocalModelManager* models = nullptr;
  CustomCallbacks* callbacks = nullptr;
  Corvane::SimConnection* connection = nullptr;
  std::int64_t now = 1'000'000;
  std::unique_ptr<simfw::relay::LocalRelayService> service;
  MatchMaker maker;
  RoomMatch room;

 private:
  void Listen(std::uint16_t id);
  std::vector<std::string> events_;
  std::vector<std::uint16_t> listened_;
};

}  // namespace Match::testing
