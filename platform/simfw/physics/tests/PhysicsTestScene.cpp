/*
 * Turns a list of labelled objects into a small running simulation that a test advances one tick
 * at a time. The constructor builds the game definition from the list, the simulator from the
 * definition and the frame from the simulator's layout; the setup system then creates the
 * entities. Labels tie the parts together: mover directions, contact log lines, lookups and the
 * checksum all go by label rather than by entity handle. The log lives outside the frame, so
 * saving and restoring a frame leaves it alone.
 */
#include "platform/simfw/physics/tests/PhysicsTestScene.h"

#include <algorithm>
#include <tuple>

#include "platform/simfw/frame/StableHash.h"
#include "platform/simfw/physics/PhysicsStepSystem.h"
#include "platform/simfw/systems/SystemList.h"

namespace simfw::testing {
namespace {

class SceneSetupSystem final : public SimSystem {
 public:
  explicit SceneSetupSystem(std::vector<SceneObject> objects) : SimSystem("SceneSetup"), objects_(std::move(objects)) {}
  void OnInit(Frame& frame) override {
    // Entities are created in list order, so reordering the list can change the handles but not
    // the labels. Label and transform go on every entity because the contact log and
    // SceneChecksum() read them without a null check; the rest is added only when set.
    for (const SceneObject& o : objects_) {
      const EntityHandle e = frame.CreateEntity();
      frame.AddComponent(e, Label{o.label});
      frame.AddComponent(e, o.transform);
      if (o.collider) frame.AddComponent(e, *o.collider);
      if (o.body) frame.AddComponent(e, *o.body);
      if (o.mover) frame.AddComponent(e, *o.mover);
    }
  }
 private:
  std::vector<SceneObject> objects_;
};

class MoverDriveSystem final : public SimSystem {
 public:
  explicit MoverDriveSystem(std::vector<SceneObject> objects) : SimSystem("MoverDrive"), objects_(std::move(objects)) {}
  void Update(Frame& frame) override {
    for (auto [entity, mover, label] : frame.Filter<CharacterMover, Label>()) {
      // The direction comes from this system's own copy of the list, not from the frame, so
      // restoring a frame doesn't change it. The search runs on after a match, so labels have to
      // be unique or a mover would be moved twice in one tick.
      for (const SceneObject& o : objects_) {
        if (o.label == label->id) CharacterMover::Move(frame, entity, o.moveDirection);
      }
    }
  }

 private:
  std::vector<SceneObject> objects_;
};

class ContactLogSystem final : public SimSystem,
                               public ISignalTriggerEntered,
                               public ISignalTriggerStaying,
                               public ISignalTriggerExited,
                               public ISignalCollisionEntered,
                               public ISignalCollisionStaying,
                               public ISignalCollisionExited {
 public:
  explicit ContactLogSystem(std::vector<std::string>* log) : SimSystem("ContactLog"), log_(log) {}
  void TriggerEntered(Frame& f, const TriggerContact& c) override { Write(f, "TriggerEntered", c.entity, c.other); }
  void TriggerStaying(Frame& f, const TriggerContact& c) override { Write(f, "TriggerStaying", c.entity, c.other); }
  void TriggerExited(Frame& f, const TriggerContact& c) override { Write(f, "TriggerExited", c.entity, c.other); }
  void CollisionEntered(Frame& f, const CollisionContact& c) override { Write(f, "CollisionEntered", c.entity, c.other); }
  void CollisionStaying(Frame& f, const CollisionContact& c) override { Write(f, "CollisionStaying", c.entity, c.other); }
  void CollisionExited(Frame& f, const CollisionContact& c) override { Write(f, "CollisionExited", c.entity, c.other); }

 private:
  void Write(Frame& frame, const char* what, EntityHandle a, EntityHandle b) {
    if (log_ == nullptr) return;
    const auto label = [&](EntityHandle e) { return std::to_string(frame.GetComponent<Label>(e)->id); };
    log_->push_back(std::string(what) + " " + label(a) + " " + label(b));
  }
  std::vector<std::string>* log_;
};

}  // namespace

SimFixed F(double v) { return SimFixed::FromDouble(v); }
SimVector3 V(double x, double y, double z) { return {F(x), F(y), F(z)}; }

SimCollider Box(double hx, double hy, double hz, int layer) {
  SimCollider c{};
  c.shape = ColliderShape::Box;
  c.layer = layer;
  c.halfExtents = V(hx, hy, hz);
  c.bounciness = F(0.5);
  c.friction = F(0.2);
  return c;
}

SimCollider Sphere(double radius, int layer) {
  SimCollider c{};
  c.shape = ColliderShape::Sphere;
  c.layer = layer;
  c.radius = F(radius);
  c.bounciness = F(0.8);
  c.friction = F(0.2);
  return c;
}

SimCollider Trigger(double hx, double hy, double hz) {
  SimCollider c = Box(hx, hy, hz, kZoneLayer);
  c.isTrigger = SimBool::From(true);
  return c;
}

SceneObject At(std::int32_t label, const SimVector3& position, const SimCollider& collider) {
  SceneObject o;
  o.label = label;
  o.transform.position = position;
  o.collider = collider;
  return o;
}

SceneObject Walker(std::int32_t label, const SimVector3& position, const SimVector3& direction) {
  SceneObject role = At(label, position, Sphere(0.3, 0));
  role.mover = CharacterMover{};
  role.mover->maxSpeed = F(5);
  role.mover->acceleration = F(20);
  role.mover->radius = F(0.3);
  role.mover->height = F(1.8);
  role.mover->gravity = F(20);
  role.moveDirection = direction;
  return role;
}

std::vector<SceneObject> Pitch() {
  // A wall's inner face is its centre less its half width, 10.5 - 0.5 = 10, which is also where
  // the world bounds in AddSettings() end. The ground reaches 12, past the walls' outer faces at
  // 11.
  return {At(1, V(0, -0.5, 0), Box(12, 0.5, 12)), At(2, V(-10.5, 1, 0), Box(0.5, 1, 12)), At(3, V(10.5, 1, 0), Box(0.5, 1, 12)),
          At(4, V(0, 1, -10.5), Box(12, 1, 0.5)), At(5, V(0, 1, 10.5), Box(12, 1, 0.5))};
}

std::vector<SceneObject> MatchScene() {
  std::vector<SceneObject> objects = Pitch();
  for (const auto& [label, x, trigger] : {std::tuple(70, -9.5, true), std::tuple(71, 9.5, true), std::tuple(72, -7.0, true),
                                          std::tuple(73, 7.0, true), std::tuple(60, -7.0, false), std::tuple(61, 7.0, false)}) {
    // Triggers more than 8 units from the middle are thin: label 70 at -9.5 spans x from -10 to
    // -9, flush with the wall, while 72 at -7 spans -9 to -5. Blocking box 60 has the same place
    // and size as trigger 72.
    objects.push_back(At(label, V(x, 1, 0), trigger ? Trigger(x < -8 || x > 8 ? 0.5 : 2, 1, 3) : Box(2, 1, 3, kZoneLayer)));
  }
  SceneObject ball = At(40, V(-2, 1, 0.5), Sphere(0.11));
  ball.body = SimBody{};
  ball.body->velocity = V(11, 3, 7);
  ball.body->drag = F(0.1);
  ball.body->ignoreLayers = LayerMask::Of(kZoneLayer);
  objects.push_back(ball);
  for (int i = 0; i < 12; ++i) {
    // Spreads the walkers in x from -8.5 to 8 over rows at z -4, 0 and 4. For i = 5 that gives
    // label 85 at (-1, 0, 4) heading (-0.5, 0, -1). The z part is 1 or -1, so no direction is
    // zero.
    objects.push_back(Walker(80 + i, V(-8.5 + 1.5 * i, 0, -4 + (i % 3) * 4), V((i % 4) - 1.5, 0, (i % 2) == 0 ? 1 : -1)));
  }
  return objects;
}

// The definition keeps pointers to assets_ and log_, so this object has to stay at one address
// while the game runs. The settings go in first so that they are present when Init() runs.
PhysicsTestScene::PhysicsTestScene(std::vector<SceneObject> objects, SimFixed tickLength, bool physics) {
  AddSettings(assets_);
  definition_ = MakeGame(&assets_, std::move(objects), &log_, physics);
  simulator_ = std::make_unique<TickSimulator>(Config(tickLength), *definition_);
  frame_ = std::make_unique<Frame>(simulator_->Layout(), definition_->components);
  simulator_->Init(*frame_);
}

void PhysicsTestScene::Step() {
  TickInput input;
  input.tick = frame_->Tick() + 1;
  simulator_->Simulate(*frame_, input, true);
}

// Gives None when no entity has the label. Get() dereferences what it finds through this handle,
// so the label and the component must exist.
EntityHandle PhysicsTestScene::Find(std::int32_t label) noexcept {
  for (auto [entity, l] : frame_->Filter<Label>()) {
    if (l->id == label) return entity;
  }
  return EntityHandle::None();
}

std::uint64_t PhysicsTestScene::SceneChecksum() noexcept {
  std::vector<std::pair<std::int32_t, EntityHandle>> labelled;
  for (auto [entity, l] : frame_->Filter<Label>()) labelled.emplace_back(l->id, entity);
  // Sorting lets scenes created in different orders hash alike. Only labels are compared, so equal
  // labels would end up in no fixed order.
  std::sort(labelled.begin(), labelled.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::uint64_t h = kStableHashSeed;
  for (const auto& [id, entity] : labelled) {
    h = StableHash(h, &id, sizeof id);
    h = StableHash(h, frame_->GetComponent<SimTransform>(entity), sizeof(SimTransform));
    if (const SimBody* b = frame_->GetComponent<SimBody>(entity)) h = StableHash(h, b, sizeof *b);
    if (const CharacterMover* m = frame_->GetComponent<CharacterMover>(entity)) h = StableHash(h, m, sizeof *m);
  }
  return h;
}

std::unique_ptr<Frame> PhysicsTestScene::Save() {
  auto copy = std::make_unique<Frame>(simulator_->Layout(), definition_->components);
  copy->CopyFrom(*frame_);
  simulator_->Attach(*copy);
  return copy;
}

// Overwrites the frame in place, so the reference from Current() stays valid. Log lines written
// since the save remain.
void PhysicsTestScene::Restore(const Frame& saved) { frame_->CopyFrom(saved); }

std::unique_ptr<SimGameDefinition> PhysicsTestScene::MakeGame(const AssetDatabase* assets, std::vector<SceneObject> objects,
                                                               std::vector<std::string>* log, bool physics) {
  auto game = std::make_unique<SimGameDefinition>();
  game->components.Register<SimTransform>("SimTransform");
  game->components.Register<Label>("Label");
  // Registered even without physics, because the setup system adds colliders, bodies and movers
  // either way.
  RegisterPhysicsComponents(game->components);
  game->systems.Emplace<SceneSetupSystem>(objects);
  if (physics) {
    game->systems.Emplace<PhysicsStepSystem>();
    game->systems.Emplace<MoverDriveSystem>(objects);
  }
  game->systems.Emplace<ContactLogSystem>(log);
  game->assets = assets;
  return game;
}

SimSessionConfig PhysicsTestScene::Config(SimFixed tickLength) {
  SimSessionConfig config;
  config.playerCount = 1;
  config.tickLength = tickLength;
  config.frame.maxEntities = 256;  // room past the static colliders the gather keeps between calls
  config.frame.heapBytes = 16 * 1024;
  return config;
}

void PhysicsTestScene::AddSettings(AssetDatabase& assets) {
  auto settings = std::make_unique<PhysicsSettings>();
  settings->id = AssetId{900};
  settings->path = std::string(PhysicsSettings::kPath);
  // A name's index is its layer number: 1, 2 and 3 match kWallLayer, kZoneLayer and kBallLayer.
  settings->layerNames = {"Default", "Wall", "PenaltyZoneCollider", "Ball"};
  settings->gravity = V(0, -9.81, 0);
  settings->worldMin = V(-10, 0, -10);  // inside the walls of Pitch(), above its ground
  settings->worldMax = V(10, 20, 10);
  assets.Add(std::move(settings));
}

}  // namespace simfw::testing
