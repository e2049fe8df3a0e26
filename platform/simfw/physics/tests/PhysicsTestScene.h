#pragma once
// A small physics game for the tests and the benchmark: a scene of labelled objects created in a
// chosen order, the physics step, movers driven along fixed directions, and a log of the contact
// signals by label.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/simfw/assets/AssetDatabase.h"
#include "platform/simfw/frame/Frame.h"
#include "platform/simfw/physics/CharacterMover.h"
#include "platform/simfw/physics/PhysicsSignals.h"
#include "platform/simfw/physics/SimBody.h"
#include "platform/simfw/physics/SimCollider.h"
#include "platform/simfw/session/SimGameDefinition.h"
#include "platform/simfw/session/TickSimulator.h"

namespace simfw::testing {

struct Label {
  std::int32_t id;
};

struct SceneObject {
  std::int32_t label = 0;
  SimTransform transform;
  std::optional<SimCollider> collider;
  std::optional<SimBody> body;
  std::optional<CharacterMover> mover;
  SimVector3 moveDirection;  // the mover's direction every tick
};

inline constexpr int kWallLayer = 1;
inline constexpr int kZoneLayer = 2;
inline constexpr int kBallLayer = 3;

SimFixed F(double v);
SimVector3 V(double x, double y, double z);

SimCollider Box(double hx, double hy, double hz, int layer = kWallLayer);
SimCollider Sphere(double radius, int layer = kBallLayer);
SimCollider Trigger(double hx, double hy, double hz);
SceneObject At(std::int32_t label, const SimVector3& position, const SimCollider& collider);
// A character controller (radius 0.3, height 1.8, up to 5 units/s) that walks along direction.
SceneObject Walker(std::int32_t label, const SimVector3& position, const SimVector3& direction);

// Ground (top at y = 0) and four walls around x, z in [-10, 10]; labels 1..5.
std::vector<SceneObject> Pitch();
// The pitch with 12 walking roles (labels 80..91), a ball (40) kicked across it, two goal triggers
// (70, 71), two zone triggers (72, 73) and two blocking colliders (60, 61).
std::vector<SceneObject> MatchScene();

class PhysicsTestScene {
 public:
  // physics = false leaves the physics step and the movers out (a baseline).
  explicit PhysicsTestScene(std::vector<SceneObject> objects, SimFixed tickLength = SimFixed::FromRaw(SimFixed::kOneRaw / 60),
                            bool physics = true);

  void Step();
  [[nodiscard]] Frame& Current() noexcept { return *frame_; }
  [[nodiscard]] EntityHandle Find(std::int32_t label) noexcept;
  template <class T>
  [[nodiscard]] T& Get(std::int32_t label) noexcept {
    return *frame_->GetComponent<T>(Find(label));
  }
  // "TriggerEntered 10 20" lines, by label, in delivery order (kept outside the frame).
  [[nodiscard]] std::vector<std::string>& Log() noexcept { return log_; }
  // Hash of every labelled object's transform, body and mover, in label order (not entity order).
  [[nodiscard]] std::uint64_t SceneChecksum() noexcept;

  // A copy of the current frame, and putting one back (both attached to the simulator).
  [[nodiscard]] std::unique_ptr<Frame> Save();
  void Restore(const Frame& saved);

  [[nodiscard]] static std::unique_ptr<SimGameDefinition> MakeGame(const AssetDatabase* assets, std::vector<SceneObject> objects,
                                                                   std::vector<std::string>* log, bool physics = true);
  [[nodiscard]] static SimSessionConfig Config(SimFixed tickLength);
  static void AddSettings(AssetDatabase& assets);

 private:
  AssetDatabase assets_;
  std::vector<std::string> log_;
  std::unique_ptr<SimGameDefinition> definition_;
  std::unique_ptr<TickSimulator> simulator_;
  std::unique_ptr<Frame> frame_;
};

}  // namespace simfw::testing
