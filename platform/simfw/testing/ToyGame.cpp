/*
 * Builds a small game that exercises the simulator: components, systems, commands, assets and
 * input generators, joined in MakeToyGame. Arriving join data creates a slot's player; then
 * MoveSystem applies inputs and fires bullets, BulletSystem ages them and CommandSystem runs
 * commands, while events report joins, shots, expiries and commands. The Arena singleton, authored
 * in the map, shares the bullet list and the shot counts between them. Two optional systems keep
 * state outside the frame, which makes repeated or predicted ticks show in the result. Asset types
 * must be registered before the assets are made.
 */
#include "platform/simfw/testing/ToyGame.h"

#include "platform/simfw/frame/EntityTemplate.h"
#include "platform/simfw/frame/FrameworkSystems.h"
#include "platform/simfw/frame/SimFilterSystem.h"
#include "platform/simfw/systems/FrameworkSignals.h"

namespace simfw::toy {
namespace {

// Both the path MakeToyPlayerTemplate gives its template and the key PlayerSystem creates players
// by, so the two cannot drift apart.
constexpr std::string_view kPlayerTemplate = "Toy/Player|EntityPrototype";

// Folds one field into a hash. The arithmetic is unsigned, so overflow wraps and a negative field
// is well defined; the order of the fields matters.
std::uint32_t Mix(std::uint32_t h, std::int32_t field) { return h * 31U + static_cast<std::uint32_t>(field); }

// Scans the Owner components, which only players carry; None means the slot has no player yet.
EntityHandle FindPlayer(Frame& frame, int slot) {
  for (auto [entity, owner] : frame.Filter<Owner>()) {
    if (owner->slot.Index() == slot) return entity;
  }
  return EntityHandle::None();
}

// Implementing the signal's interface is what subscribes it: SystemList finds receivers by
// dynamic_cast. It has no per-tick work, so the simulator leaves it out of its updaters.
class PlayerSystem final : public SimSignalSystem, public ISignalPlayerDataArrived {
 public:
  PlayerSystem() : SimSignalSystem("PlayerSystem") {}
  void PlayerDataArrived(Frame& frame, int slot) override {
    if (!FindPlayer(frame, slot).IsNone()) return;  // a slot gets its player once
    const EntityHandle player = frame.CreateEntity(kPlayerTemplate);
    frame.AddComponent(player, Owner{PlayerSlot::FromIndex(slot)});
    if (auto* event = frame.RaiseEvent<EventPlayerJoined>()) {
      event->slot = slot;
      // Readable here because the simulator stores the slot's record before it raises the signal.
      event->playerId = frame.GetPlayerData<ToyPlayerData>(slot)->playerId;
    }
  }
};

// Bullets have no Owner and players have no Lifetime, so this filter and BulletSystem's never move
// the same entity.
class MoveSystem final : public SimFilterSystem<Position, Velocity, Owner> {
 public:
  explicit MoveSystem(int bulletTicks) : SimFilterSystem("MoveSystem"), bulletTicks_(bulletTicks) {}
  void Update(Frame& frame, EntityHandle /*entity*/, Position& position, Velocity& velocity, Owner& owner) override {
    const int slot = owner.slot.Index();
    const ToyInput& input = *frame.GetPlayerInput<ToyInput>(slot);
    // Replaced, not accumulated: a slot without input reads the all-zero record, so its player
    // stops at once.
    velocity.value = input.move;
    position.value = position.value + input.move * frame.DeltaTime();
    if (!input.fire) return;
    const SimVector2 from = position.value;  // the references die with the next entity created
    const EntityHandle bullet = frame.CreateEntity();
    frame.AddComponent(bullet, Position{from});
    frame.AddComponent(bullet, Velocity{input.move * SimFixed::FromInt(2)});
    // The weapon's number lengthens the flight: 5 bullet ticks and weapon value 2 give 7, so the
    // bullet expires on its seventh BulletSystem update.
    frame.AddComponent(bullet, Lifetime{bulletTicks_ + static_cast<std::int32_t>(input.weapon), PlayerSlot::FromIndex(slot)});
    if (Arena* arena = frame.GetSingleton<Arena>()) {
      frame.ResolveList(arena->bullets).Add(bullet);
      auto shots = frame.ResolveDictionary(arena->shots);
      const std::int32_t* before = shots.TryGet(slot);
      // The first shot of a slot finds no entry and starts the count at 1.
      shots.Set(slot, before ? *before + 1 : 1);
    }
    if (auto* event = frame.RaiseEvent<EventShot>()) {
      event->slot = slot;
      event->tickFired = frame.Tick();
    }
  }

 private:
  int bulletTicks_;
};

class BulletSystem final : public SimFilterSystem<Lifetime, Position, Velocity> {
 public:
  BulletSystem() : SimFilterSystem("BulletSystem") {}
  void Update(Frame& frame, EntityHandle entity, Lifetime& lifetime, Position& position, Velocity& velocity) override {
    position.value = position.value + velocity.value * frame.DeltaTime();
    if (--lifetime.ticksLeft > 0) return;
    // Copied out first, since the lifetime reference belongs to the entity destroyed below, and
    // the event still needs the shooter.
    const PlayerSlot shooter = lifetime.shooter;
    // Leaves the list before the entity dies, so the arena keeps no handle to a destroyed bullet.
    if (Arena* arena = frame.GetSingleton<Arena>()) frame.ResolveList(arena->bullets).Remove(entity);
    frame.DestroyEntity(entity);
    if (auto* event = frame.RaiseEvent<EventBulletExpired>()) event->shooter = shooter.Index();
  }
};

// Runs at most one command per slot, in ascending slot order. A command of neither known type
// changes nothing but still raises its event, with kind 0.
class CommandSystem final : public SimUpdateSystem {
 public:
  CommandSystem() : SimUpdateSystem("CommandSystem") {}
  void Update(Frame& frame) override {
    for (int slot = 0; slot < frame.PlayerCount(); ++slot) {
      const SimCommand* command = frame.GetPlayerCommand(slot);
      if (command == nullptr) continue;
      std::int32_t kind = 0;
      if (const auto* marker = command->As<SpawnMarkerCommand>()) {
        // Execute is not const while the frame hands out a const command, so a copy is run and the
        // decoded one stays as it was.
        SpawnMarkerCommand copy = *marker;
        copy.Execute(frame);
        kind = 1;
      } else if (const auto* clear = command->As<ClearBulletsCommand>()) {
        ClearBulletsCommand copy = *clear;
        copy.Execute(frame);
        kind = 2;
      }
      if (auto* event = frame.RaiseEvent<EventCommand>()) {
        event->slot = slot;
        event->kind = kind;
        event->tickRun = frame.Tick();
      }
    }
  }
};

// Reads state from outside the frame: a re-simulation writes other values.
class ChaosSystem final : public SimUpdateSystem {
 public:
  ChaosSystem() : SimUpdateSystem("ChaosSystem") {}
  void OnInit(Frame& frame) override { frame.AddComponent(frame.CreateEntity(), Noise{0}); }
  void Update(Frame& frame) override {
    for (auto [entity, noise] : frame.Filter<Noise>()) noise->value = ++calls_;
  }

 private:
  // Not part of the frame, so a rollback does not restore it: a tick that wrote 5 writes 6 when
  // simulated again at once.
  std::int32_t calls_ = 0;
};

// Carries what predicted ticks did into verified ones outside the frame: a sync-test that never
// predicts cannot see it.
class PredictionLeakSystem final : public SimUpdateSystem {
 public:
  PredictionLeakSystem() : SimUpdateSystem("PredictionLeakSystem") {}
  void OnInit(Frame& frame) override { frame.AddComponent(frame.CreateEntity(), Noise{0}); }
  void Update(Frame& frame) override {
    // Predicted ticks only count and leave Noise alone; the next verified tick writes the total.
    // After three predicted ticks it writes 3, where a run without prediction writes 0.
    if (frame.IsPredicted()) {
      ++predictedTicks_;
      return;
    }
    for (auto [entity, noise] : frame.Filter<Noise>()) noise->value = predictedTicks_;
  }

 private:
  std::int32_t predictedTicks_ = 0;
};

// The Arena singleton, authored with its list capacity.
class ArenaTemplate final : public ComponentTemplate {
 public:
  std::int32_t capacity = 0;
  [[nodiscard]] std::string_view TypeName() const override { return "Arena"; }
  void Serialize(SimBitStream& stream) override { stream.Serialize(capacity); }
  bool AddToEntity(Frame& frame, EntityHandle entity, const MaterializeContext& /*context*/) const override {
    Arena arena{};
    // With the default capacity of 0 the bullet list is left unallocated; the shot dictionary is
    // allocated either way.
    if (capacity > 0) frame.AllocateList(arena.bullets, static_cast<std::uint32_t>(capacity));
    frame.AllocateDictionary(arena.shots, 4);
    return SetMaterialized(frame, entity, arena);
  }
};

}  // namespace

// Gives back the two collections that ArenaTemplate::AddToEntity allocates; a further collection
// in Arena needs its release here too.
void Arena::ClearPointers(Frame& frame) {
  frame.FreeList(bullets);
  frame.FreeDictionary(shots);
}

// One routine for both directions, so the field order is the encoding. The fire flag passes
// through a plain bool: writing sends its value, and reading replaces it with the stream's.
void ToyInput::Serialize(SimBitStream& stream) {
  stream.Serialize(move);
  bool held = static_cast<bool>(fire);
  stream.Serialize(held);
  fire = SimBool::From(held);
  stream.Serialize(weapon);
}

void ToyPlayerData::Serialize(SimBitStream& stream) {
  stream.Serialize(team);
  stream.Serialize(playerId);
}

// A marker gets a Position alone, so neither the movement nor the bullet filter picks it up.
void SpawnMarkerCommand::Execute(Frame& frame) {
  const EntityHandle marker = frame.CreateEntity();
  frame.AddComponent(marker, Position{at});
}

void ClearBulletsCommand::Execute(Frame& frame) {
  Arena* arena = frame.GetSingleton<Arena>();
  if (arena == nullptr) return;
  auto bullets = frame.ResolveList(arena->bullets);
  // Takes bullets from the end, unlisting each before destroying it; the count falls on every
  // pass, so the loop ends with an empty list.
  while (bullets.Count() > 0) {
    const EntityHandle bullet = bullets[bullets.Count() - 1];
    bullets.RemoveAt(bullets.Count() - 1);
    frame.DestroyEntity(bullet);
  }
}

// Each event type starts from its own number, which helps keep equal fields of different types
// apart. Slot 1 at tick 10: 13 * 31 + 1 = 404, then 404 * 31 + 10 = 12534.
std::uint32_t EventShot::Hash() const noexcept { return Mix(Mix(13, slot), tickFired); }
std::uint32_t EventBulletExpired::Hash() const noexcept { return Mix(17, shooter); }
std::uint32_t EventPlayerJoined::Hash() const noexcept { return Mix(Mix(19, slot), playerId); }
std::uint32_t EventCommand::Hash() const noexcept { return Mix(Mix(Mix(23, slot), kind), tickRun); }

// Covers just the components that the toy map and player template author; the others are added by
// systems in code.
void RegisterToyAssetTypes(AssetTypes& types) {
  types.RegisterPlainComponent<Position>("Position");
  types.RegisterPlainComponent<Velocity>("Velocity");
  types.RegisterComponentTemplate<ArenaTemplate>("Arena");
}

std::unique_ptr<SimMap> MakeToyMap(const AssetTypes& types) {
  auto map = std::make_unique<SimMap>();
  map->id = kToyMap;
  map->path = "Toy/Map";
  map->entities.resize(2);
  auto arena = types.MakeComponentTemplate("Arena");
  // The cast relies on RegisterToyAssetTypes having bound "Arena" to ArenaTemplate in these types.
  static_cast<ArenaTemplate&>(*arena).capacity = 8;
  map->entities[0].components.push_back(std::move(arena));
  map->entities[1].components.push_back(
      std::make_unique<PlainComponentTemplate<Position>>("Position", Position{{SimFixed::FromInt(3), SimFixed::FromInt(4)}}));
  return map;
}

// Has no Owner, as the slot is known only at the join: PlayerSystem adds it, and from then on
// MoveSystem's filter matches the player.
std::unique_ptr<EntityTemplate> MakeToyPlayerTemplate() {
  auto player = std::make_unique<EntityTemplate>();
  player->id = AssetId{200};
  player->path = std::string(kPlayerTemplate);
  player->components.components.push_back(std::make_unique<PlainComponentTemplate<Position>>("Position"));
  player->components.components.push_back(std::make_unique<PlainComponentTemplate<Velocity>>("Velocity"));
  return player;
}

void AddToyAssets(AssetDatabase& database, const AssetTypes& types) {
  database.Add(MakeToyMap(types));
  database.Add(MakeToyPlayerTemplate());
}

std::unique_ptr<SimGameDefinition> MakeToyGame(const AssetDatabase* assets, ToyOptions options) {
  auto game = std::make_unique<SimGameDefinition>();
  game->components.Register<Position>("Position");
  game->components.Register<Velocity>("Velocity");
  game->components.Register<Owner>("Owner");
  game->components.Register<Lifetime>("Lifetime");
  game->components.Register<Arena>("Arena", {.singleton = true});
  game->components.Register<Noise>("Noise");
  // The order added is the order run. Commands come after movement and bullets, so a clear command
  // also removes bullets fired in the same tick.
  game->systems.Emplace<PredictionCullingSystem>();
  game->systems.Emplace<MapEntitySystem>();
  game->systems.Emplace<PlayerConnectionSystem>();
  game->systems.Emplace<PlayerSystem>();
  game->systems.Emplace<MoveSystem>(options.bulletTicks);
  game->systems.Emplace<BulletSystem>();
  game->systems.Emplace<CommandSystem>();
  // The optional systems come last, so turning them on leaves the indices of the others unchanged.
  if (options.chaos) game->systems.Emplace<ChaosSystem>();
  if (options.leakPrediction) game->systems.Emplace<PredictionLeakSystem>();
  game->commands.Register<SpawnMarkerCommand>();
  game->commands.Register<ClearBulletsCommand>();
  game->input = InputFormatOf<ToyInput>();
  game->playerData = PlayerDataFormatOf<ToyPlayerData>();
  // Kept as a plain pointer: the database must outlive the game.
  game->assets = assets;
  return game;
}

SimSessionConfig ToyConfig(int players) {
  SimSessionConfig config;
  config.playerCount = players;
  config.map = kToyMap;
  config.frame.maxEntities = 256;
  config.frame.heapBytes = 64 * 1024;
  return config;
}

ToyAssets::ToyAssets() {
  RegisterToyAssetTypes(types);
  AddToyAssets(database, types);
}

// Each member builds on those before it: the definition points at the assets, the simulator refers
// to the definition, and the frame uses the simulator's layout. Init sets the starting tick that
// the first Simulate counts from.
ToyMatch::ToyMatch(int players, ToyOptions options)
    : definition(MakeToyGame(&assets.database, options)),
      simulator(ToyConfig(players), *definition),
      frame(simulator.Layout(), definition->components) {
  simulator.Init(frame);
}

// Decodes the bytes ToyRandomInput encodes, so a polled session plays the same inputs as one fed
// directly with the same seed, tick and slot.
void ToyPoll(std::uint64_t seed, InputPollCallback& poll) {
  SlotTickData data;
  ToyRandomInput(seed, poll.Tick(), poll.Player(), data);
  ToyInput input{};
  SimBitStream in = SimBitStream::Reader(data.Input());
  input.Serialize(in);
  poll.SetInput(input, kInputRepeatable);
}

// Keeps movement and weapon but drops fire, so repeating an input does not shoot again.
ToyInput ToyHeldInput(const ToyInput& input) {
  ToyInput held = input;
  held.fire = SimBool::From(false);
  return held;
}

bool EncodeToyInput(const ToyInput& input, SlotTickData& out) {
  static const PlayerRecordFormat format = InputFormatOf<ToyInput>();
  return TickSimulator::Encode(format, &input, out.input, kMaxInputBytes, out.inputBytes);
}

// Depends on seed, tick and slot alone, so any tick can be generated again in any order. Seed 1,
// tick 2, slot 3 gives 1 ^ 512 ^ 3 = 514. The join-data fields of out are written only when join
// data is sent, so pass a fresh one.
void ToyRandomInput(std::uint64_t seed, std::int32_t tick, int slot, SlotTickData& out) {
  SimRng rng = SimRng::FromSeed(seed ^ (static_cast<std::uint64_t>(tick) << 8) ^ static_cast<std::uint64_t>(slot));
  ToyInput input{};
  // Braces evaluate left to right, which fixes which draw goes to which axis; adding or reordering
  // draws changes the values that follow.
  input.move = {SimFixed::FromRaw(rng.NextInt(-65536, 65537)), SimFixed::FromRaw(rng.NextInt(-65536, 65537))};
  input.fire = SimBool::From(rng.NextInt(0, 6) == 0);
  input.weapon = static_cast<Weapon>(rng.NextInt(0, 3));
  out.flags = kSlotConnected | kSlotRepeatable;
  EncodeToyInput(input, out);
  // Now and then a slot sends join data again (it must change nothing) or a command.
  if (tick <= 10 || rng.NextInt(0, 50) == 0) {
    static const PlayerRecordFormat format = PlayerDataFormatOf<ToyPlayerData>();
    // Made from the slot alone, so a repeat carries the same values: slot 4 gets team 4 % 3 = 1
    // and id 1004.
    const ToyPlayerData data{slot % 3, 1000 + slot};
    TickSimulator::Encode(format, &data, out.playerData, kMaxPlayerDataBytes, out.playerDataBytes);
  }
}

}  // namespace simfw::toy
