#pragma once
// Builders for the match client's tests and benchmarks: the facade's script state with the
// framework's and the match's bindings; a view scene of role models, entity view objects and the
// ball (with animators, outline materials and the views) that implements the view services; and a
// headless match on the in-process relay whose first session's views are that scene. Create an
// engine::Engine first. Main thread only.
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "match/HeadlessBattleScene.h"
#include "match/hud/HudServices.h"
#include "match/hud/UICanvasTeamFlagManager.h"
#include "match/services/MatchViewServices.h"
#include "match/views/FootBallManager.h"
#include "match/views/RoleInit.h"
#include "match/views/RoleManager.h"
#include "platform/engine/animation/AnimatorController.h"
#include "platform/simfw/assets/AssetDatabase.h"
#include "platform/simfw/session/LocalRelay.h"
#include "platform/simfw/session/SimGame.h"
#include "platform/simfw/session/SimRunner.h"
#include "sim/io/Input.h"

namespace Match::Testing {

// Delivers `event` to the game's subscribers as the simulation would (and on to the running bus).
template <simfw::SimEventType T>
void RaiseEvent(simfw::SimGame& game, T event) {
  simfw::EventRecord record;
  event.id = T::kId;
  record.type = &simfw::EventTypeOf<T>();
  record.hash = event.Hash();
  std::memcpy(record.payload, &event, sizeof(T));
  game.Events().Publish(record);
}

// The HUD's view of a test scene, installed while it lives: the half, the camera and the shot
// reach are fields.
struct HudScene final : HudServices {
  HudScene() { SetCurrent(this); }
  ~HudScene() override {
    if (Current() == this) SetCurrent(nullptr);
  }
  HudScene(const HudScene&) = delete;
  HudScene& operator=(const HudScene&) = delete;
  [[nodiscard]] bool IsFirstHalf() const override { return firstHalf; }
  [[nodiscard]] engine::Camera* MatchCamera() const override { return camera; }
  [[nodiscard]] float MaxShootBallDis() const override { return reach; }

  bool firstHalf = true;
  engine::Camera* camera = nullptr;
  float reach = kDefaultMaxShootBallDis;
};

// The script state. Run gives the text of the chunk's first result, "" for none, or "error: " and
// the first line of the message.
class ScriptHost {
 public:
  ScriptHost();
  std::string Run(std::string_view code);
};

// Records the in-match bus records the animator states and the role view send (ids 10010, 10101,
// 10111, 10112) as texts: "<id> <show 0/1> <player id or flag type>" ("10112 1 1003 2" for the
// per-player flag: id, show, player id, type).
class BusRecorder {
 public:
  BusRecorder();
  ~BusRecorder();
  BusRecorder(const BusRecorder&) = delete;
  BusRecorder& operator=(const BusRecorder&) = delete;
  std::vector<std::string> records;
};

class ViewScene final : public MatchViewServices {
 public:
  static constexpr int kOutlinedChildren = 2;  // model children 1 and 2

  struct Role {
    std::int32_t playerId = 0;
    engine::GameObject* view = nullptr;   // "Model", child 1 (its child 0: flag), child 2 (the local-only child)
    engine::GameObject* model = nullptr;  // Animator, RoleManager; children 1.. with outline materials
    RoleManager* manager = nullptr;
    RoleInit* init = nullptr;
    UICanvasTeamFlagManager* flag = nullptr;  // flags "Self", "MyTeam", "Enemy"
  };

  explicit ViewScene(LocalPlayerIdentity local);
  ~ViewScene() override;
  ViewScene(const ViewScene&) = delete;
  ViewScene& operator=(const ViewScene&) = delete;

  // A model registered under the player id and its (unbound) entity view object.
  Role& AddRole(std::int32_t playerId);
  // The ball's object with its animator, mesh child and FootBallManager.
  engine::GameObject* AddBall();
  void Bind(const Role& role, simfw::EntityHandle entity) { entities_[role.view] = entity; }
  [[nodiscard]] Role* Find(std::int32_t playerId);

  // The outline of a model child (1.. ) or of the ball's mesh.
  [[nodiscard]] static float OutlineWidth(const engine::GameObject& meshOwner);
  [[nodiscard]] static engine::Color OutlineColor(const engine::GameObject& meshOwner);

  LocalPlayerIdentity local;
  std::vector<std::unique_ptr<Role>> roles;
  engine::GameObject* ball = nullptr;

  [[nodiscard]] LocalPlayerIdentity LocalPlayer() const override { return local; }
  [[nodiscard]] int ModelCount() const override { return static_cast<int>(roles.size()); }
  [[nodiscard]] RegisteredModel ModelAt(int index) const override;
  [[nodiscard]] engine::GameObject* Model(std::int32_t playerId) const override;
  [[nodiscard]] engine::GameObject* Football() const override { return football_.Get(); }
  void SetFootball(engine::GameObject* football) override { football_ = football; }
  [[nodiscard]] simfw::EntityHandle EntityOf(const engine::GameObject& view) const override;

 private:
  std::shared_ptr<engine::AnimatorController> controller_;
  std::map<const engine::GameObject*, simfw::EntityHandle> entities_;
  engine::Ref<engine::GameObject> football_;
};

// A headless match of `players` sessions (red slots first) whose session of `viewedSlot` has the
// view scene (one role view per player and the ball view) or the client's battle scene; inputs come
// from `input` (slot, tick, latest frame of the slot's session). A step runs every session once, then
// the engine one frame; the view scene's roles are bound (RoleInit.Init) as soon as they are in the
// viewed session's verified frame.
class ViewMatch {
 public:
  using InputSource = std::function<Sim::Input(int slot, std::int32_t tick, const simfw::Frame& latest)>;
  struct Options {
    int redPlayers = 2;
    int bluePlayers = 2;
    int viewedSlot = 0;
    int relayDelay = 0;
    std::uint64_t seed = 1;
    InputSource input;
    bool views = true;  // false: the same match without a view scene (a baseline)
    // The client's own battle scene (HeadlessBattleScene: the views made by its entity views from
    // the shipped templates and bound by themselves) in place of the test's view scene.
    bool battleScene = false;
  };

  explicit ViewMatch(const Options& options);
  ~ViewMatch();

  // StepOthers, then StepViewed.
  void Step();
  // Every session but the viewed one, in slot order.
  void StepOthers();
  // The viewed session, the binding of new roles and one engine frame.
  void StepViewed();
  [[nodiscard]] simfw::SimGame& Viewed() noexcept { return *games_[static_cast<std::size_t>(viewedSlot_)]; }
  [[nodiscard]] ViewScene& Scene() noexcept { return *scene_; }
  [[nodiscard]] HeadlessBattleScene& Battle() noexcept { return *battle_; }
  [[nodiscard]] bool AllBound() const noexcept { return bound_ == players_; }

 private:
  struct Session;
  void BindNewRoles();

  int players_;
  int viewedSlot_;
  int bound_ = 0;
  simfw::AssetDatabase assets_;
  std::unique_ptr<simfw::LocalRelay> relay_;
  std::vector<std::unique_ptr<simfw::SimGame>> games_;
  std::vector<std::unique_ptr<Session>> sessions_;
  std::unique_ptr<simfw::SimRunner> runner_;
  std::unique_ptr<ViewScene> scene_;
  std::unique_ptr<HeadlessBattleScene> battle_;
};

}  // namespace Match::Testing
