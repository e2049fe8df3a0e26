#pragma once
// The relay service without its transport: connections (numbered by the transport), rooms by region
// and name, and what each message of the relay wire (RelayProtocol.h) does.
//
// A room is created by the first JoinRoom naming it, with that request's player count, first tick and
// match settings, which every later joiner receives. Each joiner gets the slots it wanted when they
// are free, else the lowest free ones. While the room waits for players, a joiner's slots take part
// from the match's first tick; once every slot is owned the room starts (Started to all) and
// confirms ticks (RelayRoom): each one, in slot order, is sent to every member in tick order. A
// client joining the running match takes part from a few ticks past the confirmed one: it starts
// from a snapshot of the verified frame of the member that joined first (asked for with
// SnapshotRequest, forwarded as SnapshotData), or from its own kept snapshot of the same match when
// the ticks after it are still kept, and then receives every confirmed tick after its snapshot.
//
// A member that leaves, closes its connection or is silent for longer than the drop time is dropped:
// its slots are released from the first tick not yet confirmed, and a room without members ends.
// Injected conditions (tests): a fixed delay on every message each way, and a seeded loss of the
// per-tick messages each way. Everything happens in the order the transport calls; rooms and members
// are walked in a fixed order (region and name, join order), never by address or hash.
// Single-threaded: the transport calls it from one thread.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/simfw/relay/RelayProtocol.h"
#include "platform/simfw/session/RelayRoom.h"

namespace simfw::relay {

struct LinkConditions {
  std::int64_t delayMicros = 0;  // added to every message, each way
  int lossPercent = 0;           // of the per-tick messages dropped, each way
  std::uint64_t seed = 1;        // of the loss
};

struct RelayHubConfig {
  std::int64_t dropAfterMicros = 5'000'000;  // a member silent this long is dropped
  int joinLeadTicks = 10;                    // a late joiner takes part this many ticks on
  std::uint32_t windowTicks = 128;           // per room: submissions ahead of the confirmed tick
  std::uint32_t historyTicks = 900;          // per room: confirmed ticks kept (30 s at 30 per second)
  LinkConditions conditions;
};

// Where the hub's messages go.
class RelayHubOutbox {
 public:
  virtual ~RelayHubOutbox() = default;
  virtual void Send(int connection, std::span<const std::uint8_t> body) = 0;
  // The hub is done with the connection; the transport closes it and calls nothing more for it.
  virtual void Close(int connection) = 0;
};

class RelayHub {
 public:
  RelayHub(const RelayHubConfig& config, RelayHubOutbox& outbox);
  ~RelayHub();
  RelayHub(const RelayHub&) = delete;
  RelayHub& operator=(const RelayHub&) = delete;

  // Times are microseconds of one steady clock.
  void Open(int connection, std::int64_t now);
  void Receive(int connection, std::span<const std::uint8_t> body, std::int64_t now);
  // The transport lost the connection.
  void Closed(int connection);
  // Delivers delayed messages that are due and drops silent members.
  void Update(std::int64_t now);
  // When Update next has something to do.
  [[nodiscard]] std::int64_t NextWake() const noexcept;

  [[nodiscard]] int RoomCount() const noexcept { return static_cast<int>(rooms_.size()); }
  [[nodiscard]] int ConnectionCount() const noexcept { return static_cast<int>(connections_.size()); }

 private:
  struct Room;
  struct Connection {
    std::int64_t lastHeard = 0;
    bool greeted = false;
    Room* room = nullptr;
    bool awaitingSnapshot = false;
    bool doomed = false;           // to be dropped once the current call is done
    std::int32_t sentThrough = 0;  // the last confirmed tick sent to it
  };
  struct Delayed {
    std::int64_t due;
    int connection;
    bool inbound;
    std::vector<std::uint8_t> body;
  };

  void Handle(int connection, std::span<const std::uint8_t> body, std::int64_t now);
  void OnHello(int connection, Connection& c, const Hello& m);
  void OnJoin(int connection, Connection& c, const JoinRoom& m);
  void OnTickData(int connection, Connection& c, const TickData& m);
  void OnSnapshot(int connection, Connection& c, Snapshot& m);
  void OnResend(Connection& c, const Resend& m);
  void Refuse(int connection, RefusalReason reason, const std::string& text);
  // Drops happen after the message or update that caused them, so no handler sees a room vanish.
  void Doom(int connection, const char* why);
  void DropDoomed();
  void Drop(int connection, const char* why);
  void RequestSnapshot(Room& room);
  void Stream(Room& room);
  void Send(int connection, const Message& message);
  void Deliver(int connection, std::span<const std::uint8_t> body, std::int64_t now);
  [[nodiscard]] bool Lose(std::span<const std::uint8_t> body) noexcept;

  RelayHubConfig config_;
  RelayHubOutbox& outbox_;
  std::map<int, Connection> connections_;
  std::map<std::pair<std::string, std::string>, std::unique_ptr<Room>> rooms_;
  std::deque<Delayed> delayed_;  // due times only grow: the delay is fixed
  std::vector<std::pair<int, const char*>> doomed_;
  std::uint64_t lossState_;
  std::uint64_t nextMatch_;
  std::int64_t now_ = 0;
  std::vector<std::uint8_t> body_;  // scratch for encoding
};

}  // namespace simfw::relay
