#pragma once
// A small game on the framework for tests, benchmarks and fuzzers: players move by input, fire
// bullets that expire after a few ticks, spawn markers by command, and keep a score dictionary.
#include <cstdint>
#include <memory>

#include "platform/fixed/SimBool.h"
#include "platform/fixed/SimVector2.h"
#include "platform/simfw/assets/AssetDatabase.h"
#include "platform/simfw/frame/AssetTypes.h"
#include "platform/simfw/frame/EntityTemplate.h"
#include "platform/simfw/frame/HeapDictionary.h"
#include "platform/simfw/frame/HeapList.h"
#include "platform/simfw/frame/PlayerSlot.h"
#include "platform/simfw/frame/SimEvent.h"
#include "platform/simfw/session/SimCallbacks.h"
#include "platform/simfw/session/SimCommand.h"
#include "platform/simfw/session/SimGameDefinition.h"
#include "platform/simfw/session/TickInput.h"
#include "platform/simfw/session/TickSimulator.h"

namespace simfw::toy {

struct Position {
  SimVector2 value;
};
struct Velocity {
  SimVector2 value;
};
struct Owner {
  PlayerSlot slot;
};
struct Lifetime {
  std::int32_t ticksLeft;
  PlayerSlot shooter;
};
// Singleton: every live bullet, and each slot's shot count.
struct Arena {
  HeapList<EntityHandle> bullets;
  HeapDictionary<std::int32_t, std::int32_t> shots;
  void ClearPointers(Frame& frame);
};
// Written by the deliberately non-deterministic system.
struct Noise {
  std::int32_t value;
};

enum class Weapon : std::int32_t { kNone = 0, kPea = 1, kRocket = 2 };

struct ToyInput {
  SimVector2 move;
  SimBool fire;
  Weapon weapon;
  void Serialize(SimBitStream& stream);  // move x, y (64 bits each), fire (1 bit), weapon (32 bits)
  [[nodiscard]] bool IsValid() const { return weapon >= Weapon::kNone && weapon <= Weapon::kRocket; }
};

struct ToyPlayerData {
  std::int32_t team;
  std::int32_t playerId;
  void Serialize(SimBitStream& stream);
  [[nodiscard]] bool IsValid() const { return team >= 0 && team <= 2; }
};

class SpawnMarkerCommand final : public SimCommand {
 public:
  SimVector2 at;
  void Serialize(SimBitStream& stream) override { stream.Serialize(at); }
  void Execute(Frame& frame) override;
};

class ClearBulletsCommand final : public SimCommand {
 public:
  void Serialize(SimBitStream& /*stream*/) override {}
  void Execute(Frame& frame) override;
};

// Unsynced: a player fired.
struct EventShot : SimEvent {
  static constexpr int kId = 1;
  static constexpr bool kSynced = false;
  std::int32_t slot;
  std::int32_t tickFired;
  [[nodiscard]] std::uint32_t Hash() const noexcept;
};
// Synced: a bullet expired.
struct EventBulletExpired : SimEvent {
  static constexpr int kId = 2;
  static constexpr bool kSynced = true;
  std::int32_t shooter;
  [[nodiscard]] std::uint32_t Hash() const noexcept;
};
// Unsynced: a player's join data was taken.
struct EventPlayerJoined : SimEvent {
  static constexpr int kId = 3;
  static constexpr bool kSynced = false;
  std::int32_t slot;
  std::int32_t playerId;
  [[nodiscard]] std::uint32_t Hash() const noexcept;
};
// Unsynced: a command ran (slot, kind 1 = marker, 2 = clear).
struct EventCommand : SimEvent {
  static constexpr int kId = 4;
  static constexpr bool kSynced = false;
  std::int32_t slot;
  std::int32_t kind;
  std::int32_t tickRun;
  [[nodiscard]] std::uint32_t Hash() const noexcept;
};

struct ToyOptions {
  bool chaos = false;           // add the non-deterministic system
  bool leakPrediction = false;  // add a system that carries predicted ticks' state into verified ones
  int bulletTicks = 5;
};

// Registers the toy's component templates and its Arena map entity asset; ids 100 (map), 200 (player
// template at "Toy/Player|EntityPrototype").
void RegisterToyAssetTypes(AssetTypes& types);
// The map: entity 1 carries the Arena (bullet list capacity 8), entity 2 a Position (3, 4).
std::unique_ptr<SimMap> MakeToyMap(const AssetTypes& types);
std::unique_ptr<EntityTemplate> MakeToyPlayerTemplate();
void AddToyAssets(AssetDatabase& database, const AssetTypes& types);
inline constexpr AssetId kToyMap{100};

std::unique_ptr<SimGameDefinition> MakeToyGame(const AssetDatabase* assets, ToyOptions options = {});
SimSessionConfig ToyConfig(int players);

// The toy's asset types and database, filled.
struct ToyAssets {
  ToyAssets();
  AssetTypes types;
  AssetDatabase database;
};

// A toy match's definition, simulator and initial frame, outside any session.
struct ToyMatch {
  explicit ToyMatch(int players, ToyOptions options = {});
  ToyAssets assets;
  std::unique_ptr<SimGameDefinition> definition;
  TickSimulator simulator;
  Frame frame;
};

// Answers an input poll with ToyRandomInput's record, repeatable.
void ToyPoll(std::uint64_t seed, InputPollCallback& poll);
// The toy's repeat policy: the stick and the weapon are held, a shot is one-shot.
ToyInput ToyHeldInput(const ToyInput& input);

// Fills a slot's input with a random-ish but reproducible record for `tick`.
void ToyRandomInput(std::uint64_t seed, std::int32_t tick, int slot, SlotTickData& out);
bool EncodeToyInput(const ToyInput& input, SlotTickData& out);

}  // namespace simfw::toy
