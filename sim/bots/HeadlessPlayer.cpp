#include "sim/bots/HeadlessPlayer.h"

#include <array>
#include <optional>

#include "platform/simfw/frame/SimRng.h"
#include "platform/simfw/frame/SimTransform.h"
#include "sim/bots/BotInput.h"
#include "sim/fsm/QFSMAnimatorManager.h"
#include "sim/match/GameManager.h"
#include "sim/match/GoalCheck.h"
#include "sim/match/PlayerState.h"
#include "sim/match/RoleBase.h"
#include "sim/record/PlayerSlot.h"

namespace Sim::Bots {

namespace {

constexpr SimFixed Units(std::int64_t whole) noexcept { return SimFixed::FromInt(whole); }
constexpr SimFixed Tenths(std::int64_t tenths) noexcept {
  return SimFixed::FromRaw(tenths * SimFixed::kOneRaw / 10);
}

// Plans (where to run, whether to pass, sprint or knock on) hold for this many ticks, so that a role
// follows one through instead of changing its mind every tick.
constexpr std::int32_t kPlanTicks = 20;
constexpr SimFixed kShootRange = Units(15);
constexpr SimFixed kShootFacing = Units(35);  // degrees between the role's forward and the goal
// Support places stay outside the penalty areas (|z| from 21), which are closed to roles.
constexpr SimFixed kFarthestPlace = Units(19);
constexpr SimFixed kPressed = Tenths(15);  // an opponent this near presses the holder
constexpr SimFixed kFree = Units(3);       // a team-mate with no opponent this near is free

SimVector3 Flat(SimVector3 v) noexcept {
  v.y = SimFixed{};
  return v;
}

struct Role {
  int slot = -1;
  EntityHandle entity;
  TeamFlag team = TeamFlag::None;
  SimVector3 at;
  SimVector3 forward;  // on the ground
  QFSMAnimatorEnum state = QFSMAnimatorEnum::None;
  const PlayerState* intents = nullptr;
};

// What one slot sees in the frame before the tick.
struct Pitch {
  const simfw::Frame& frame;
  const GameManager& game;
  std::array<Role, kMaxPlayerSlots> roles{};
  int count = 0;
  SimVector3 ball;

  [[nodiscard]] const Role* Find(int slot) const noexcept {
    for (int i = 0; i < count; ++i) {
      if (roles[i].slot == slot) return &roles[i];
    }
    return nullptr;
  }

  // The goal a team scores in (the one that credits it), or the other one.
  [[nodiscard]] SimVector3 Goal(TeamFlag team, bool attacked) const noexcept {
    const auto* red = frame.GetComponent<GoalCheck>(game.redGoal);
    const bool redCreditsTeam = red != nullptr && red->comeInGoalTeamFlag == team;
    const EntityHandle goal = redCreditsTeam == attacked ? game.redGoal : game.blueGoal;
    const auto* at = frame.GetComponent<simfw::SimTransform>(goal);
    return at == nullptr ? SimVector3{} : Flat(at->position);
  }

  // The role of `team` nearest `point` (the lower slot on a tie), other than `except`.
  [[nodiscard]] const Role* Nearest(TeamFlag team, const SimVector3& point, int except = -1) const noexcept {
    const Role* nearest = nullptr;
    for (int i = 0; i < count; ++i) {
      const Role& r = roles[i];
      if (r.team != team || r.slot == except) continue;
      if (nearest == nullptr ||
          SimVector3::Distance(r.at, point) < SimVector3::Distance(nearest->at, point)) {
        nearest = &r;
      }
    }
    return nearest;
  }

  [[nodiscard]] SimFixed NearestOpponentDistance(TeamFlag team, const SimVector3& point) const noexcept {
    SimFixed nearest = SimFixed::kMax;
    for (int i = 0; i < count; ++i) {
      if (roles[i].team != team) nearest = SimFixed::Min(nearest, SimVector3::Distance(roles[i].at, point));
    }
    return nearest;
  }
};

std::optional<Pitch> Look(const simfw::Frame& frame) noexcept {
  const GameManager* game = frame.GetSingleton<GameManager>();
  if (game == nullptr) return std::nullopt;
  const auto* ball = frame.GetComponent<simfw::SimTransform>(game->football);
  if (ball == nullptr) return std::nullopt;
  Pitch pitch{frame, *game, {}, 0, Flat(ball->position)};
  for (int slot = 0; slot < kMaxPlayerSlots; ++slot) {
    const EntityHandle entity = game->GetPlayer(frame, slot);
    const auto* base = frame.GetComponent<RoleBase>(entity);
    const auto* transform = frame.GetComponent<simfw::SimTransform>(entity);
    if (base == nullptr || transform == nullptr) continue;
    const auto* machine = frame.GetComponent<QFSMAnimatorManager>(entity);
    pitch.roles[pitch.count++] = Role{slot,
                                      entity,
                                      base->teamFlag,
                                      Flat(transform->position),
                                      Flat(transform->rotation * SimVector3::kForward),
                                      machine == nullptr ? QFSMAnimatorEnum::None : machine->currentState,
                                      frame.GetComponent<PlayerState>(entity)};
  }
  return pitch;
}

// One slot's decisions for one tick.
class Player {
 public:
  Player(const Pitch& pitch, const Role& self, std::uint64_t seed, std::int32_t tick) noexcept
      : pitch_(pitch),
        self_(self),
        // The plan of this stretch of ticks, and the chances of this tick.
        plan_(simfw::SimRng::FromSeed(seed ^ (static_cast<std::uint64_t>(tick / kPlanTicks) << 20) ^
                                      (static_cast<std::uint64_t>(self.slot) << 8) ^ 0x5eedULL)),
        attack_(pitch.Goal(self.team, true)),
        defend_(pitch.Goal(self.team, false)) {
    roll_ = plan_.NextInt(0, 100);
    lane_ = Units(plan_.NextInt(-6, 7));
  }

  [[nodiscard]] Input Play() noexcept {
    const GameManager& game = pitch_.game;
    if (game.footballRight == self_.slot) return WithTheBall();
    if (game.footballRight < 0) return LooseBall();
    const Role* holder = pitch_.Find(game.footballRight);
    if (holder == nullptr) return LooseBall();
    return holder->team == self_.team ? Support(*holder) : Defend(*holder);
  }

 private:
  [[nodiscard]] SimVector2 Stick(const SimVector3& world) const noexcept {
    return StickFor(pitch_.game, self_.team, world);
  }
  [[nodiscard]] SimVector2 StickTo(const SimVector3& point) const noexcept {
    const SimVector3 to = Flat(point - self_.at);
    return to.Magnitude() <= Tenths(3) ? SimVector2{} : Stick(to.Normalized());
  }
  // A place on this side of the other team's penalty area and inside the side walls.
  [[nodiscard]] SimVector3 Inside(SimVector3 place) const noexcept {
    place.x = SimFixed::Clamp(place.x, -Units(17), Units(17));
    place.z = SimFixed::Clamp(place.z, -kFarthestPlace, kFarthestPlace);
    return place;
  }
  // +1 when the attacked goal lies toward +z.
  [[nodiscard]] SimFixed Ahead() const noexcept {
    return attack_.z >= SimFixed{} ? SimFixed::kOne : -SimFixed::kOne;
  }

  void Kick(Input& input, const SimVector3& toward, SimFixed scale) const noexcept {
    input.shootBall = SimBool::From(true);
    input.ShootDir = Stick(Flat(toward - self_.at).Normalized());
    input.shootScale = SimFixed::Clamp(scale, SimFixed{}, SimFixed::kOne);
    // Letting go of the sprint button in the kick's tick would replace the kick by a walk.
    input.Run = SimBool::From(self_.state == QFSMAnimatorEnum::HoldBallRunReady);
  }

  [[nodiscard]] Input WithTheBall() noexcept {
    Input input{};
    const SimVector3 toGoal = attack_ - self_.at;
    const SimFixed pressure = pitch_.NearestOpponentDistance(self_.team, self_.at);
    if (toGoal.Magnitude() <= kShootRange) {
      if (SimVector3::Angle(self_.forward, toGoal) > kShootFacing) {
        input.MoveDir = StickTo(attack_);  // the dribble turns the role at once
        return input;
      }
      const SimVector3 aim{attack_.x + Units(plan_.NextInt(-2, 3)), SimFixed{}, attack_.z};
      Kick(input, aim, Tenths(plan_.NextInt(7, 11)));
      if (roll_ < 40) {
        // A standing shot: stop, then shoot from Idle (the role turns to the aim before it kicks).
        input.shootBall = SimBool::From(self_.state == QFSMAnimatorEnum::Idle);
      } else {
        input.MoveDir = StickTo(attack_);
      }
      return input;
    }
    if (const Role* mate = FreeMateAhead(); mate != nullptr && roll_ < (pressure < Units(3) ? 45 : 12)) {
      input.MoveDir = StickTo(mate->at);
      Kick(input, mate->at, SimVector3::Distance(mate->at, self_.at) / Units(30) + Tenths(2));
      return input;
    }
    input.MoveDir = StickTo(Inside({lane_, SimFixed{}, attack_.z - Ahead() * Units(11)}));
    const bool open = pressure > Units(4);
    input.Run = SimBool::From(roll_ >= 45 && roll_ < 80 && open);
    input.tripBall = SimBool::From(roll_ >= 80 && roll_ < 88 && open && toGoal.Magnitude() > Units(20));
    input.saveBall = SimBool::From(roll_ >= 94 && pressure < kPressed);
    return input;
  }

  // The team-mate nearest the attacked goal, not behind this role, whom no opponent marks.
  [[nodiscard]] const Role* FreeMateAhead() const noexcept {
    const Role* best = nullptr;
    for (int i = 0; i < pitch_.count; ++i) {
      const Role& r = pitch_.roles[i];
      if (r.team != self_.team || r.slot == self_.slot) continue;
      if ((r.at.z - self_.at.z) * Ahead() < -Units(2)) continue;
      if (pitch_.NearestOpponentDistance(self_.team, r.at) < kFree) continue;
      if (best == nullptr || SimVector3::Distance(r.at, attack_) < SimVector3::Distance(best->at, attack_))
        best = &r;
    }
    return best;
  }

  [[nodiscard]] Input LooseBall() noexcept {
    Input input{};
    const Role* chaser = pitch_.Nearest(self_.team, pitch_.ball);
    if (chaser == nullptr || chaser->slot != self_.slot) return TakePlace(pitch_.ball);
    const SimFixed distance = SimVector3::Distance(self_.at, pitch_.ball);
    // An opponent near the ball too: chase it hard, and rather clear it first time than trap it;
    // with the opponent about to reach it first, poke it away at once.
    const SimFixed opponent = pitch_.NearestOpponentDistance(self_.team, pitch_.ball);
    const bool contested = opponent < Units(3);
    const bool beaten = opponent < distance;
    input.MoveDir = StickTo(pitch_.ball);
    input.Run = SimBool::From(distance > Tenths(25));
    input.trackBall = SimBool::From(roll_ < (contested ? 70 : 30));
    if (distance < Tenths(25)) {
      // A one-touch pass goes along the last shot direction: only when that points up the pitch.
      const bool upThePitch = self_.intents != nullptr && self_.intents->shootDir.z * Ahead() > Tenths(5);
      const int pass = contested ? 60 : 15;  // of the rolls from 30
      input.passBall = SimBool::From(upThePitch && (beaten || (roll_ >= 30 && roll_ < 30 + pass)));
      input.kickDown = SimBool::From(roll_ >= 30 + pass && roll_ < 95);  // trap, or a one-touch knock-on
      input.shootScale = Tenths(6);
    }
    return input;
  }

  [[nodiscard]] Input Support(const Role& holder) noexcept {
    Input input = TakePlace(holder.at);
    const bool free = pitch_.NearestOpponentDistance(self_.team, self_.at) > kFree;
    input.GiveMeBall = simfw::SimButton::FromHeld(free && roll_ < 25);
    return input;
  }

  [[nodiscard]] Input Defend(const Role& holder) noexcept {
    const Role* presser = pitch_.Nearest(self_.team, holder.at);
    if (presser == nullptr || presser->slot != self_.slot) return TakePlace(holder.at);
    Input input{};
    const SimFixed distance = SimVector3::Distance(self_.at, holder.at);
    input.MoveDir = StickTo(holder.at);
    if (distance > Units(2)) {
      input.Run = SimBool::From(true);
      input.trackBall = SimBool::From(roll_ < 40);  // the chase runs to the goal side of the holder
      return input;
    }
    if (roll_ < 50) {
      input.kickDown = SimBool::From(true);  // a standing steal
    } else if (roll_ < 85) {
      input.shootBall = SimBool::From(true);  // the slide tackle, at the holder
      input.ShootDir = Stick(Flat(holder.at - self_.at).Normalized());
    }
    return input;
  }

  // A place of its own, by slot: ahead of the ball when the team has it, between the ball and the
  // team's goal otherwise, walking when near.
  [[nodiscard]] Input TakePlace(const SimVector3& ball) noexcept {
    Input input{};
    const GameManager& game = pitch_.game;
    const Role* holder = game.footballRight < 0 ? nullptr : pitch_.Find(game.footballRight);
    const bool attacking = holder != nullptr && holder->team == self_.team;
    const SimFixed lane = Units((self_.slot % 5) * 7 - 14) + lane_ / Units(3);
    SimVector3 place;
    if (attacking) {
      place = {lane, SimFixed{}, ball.z + Ahead() * Units(7)};
    } else {
      const SimVector3 back = defend_ + (ball - defend_) * Tenths(4);
      place = {(back.x + lane) / Units(2), SimFixed{}, back.z};
    }
    place = Inside(place);
    input.MoveDir = StickTo(place);
    input.Run = SimBool::From(SimVector3::Distance(place, self_.at) > Units(6));
    return input;
  }

  const Pitch& pitch_;
  const Role& self_;
  simfw::SimRng plan_;
  SimVector3 attack_;
  SimVector3 defend_;
  std::int32_t roll_ = 0;  // 0..99, this stretch's plan
  SimFixed lane_;
};

}  // namespace

Input HeadlessPlayerInput(const simfw::Frame& last, std::uint64_t seed, std::int32_t tick,
                          int slot) noexcept {
  Input input;
  HeadlessPlayerInputs(last, seed, tick, std::span(&slot, 1), std::span(&input, 1));
  return input;
}

void HeadlessPlayerInputs(const simfw::Frame& last, std::uint64_t seed, std::int32_t tick,
                          std::span<const int> slots, std::span<Input> inputs) noexcept {
  const std::optional<Pitch> pitch = Look(last);
  for (std::size_t i = 0; i < slots.size() && i < inputs.size(); ++i) {
    const Role* self = pitch ? pitch->Find(slots[i]) : nullptr;
    inputs[i] = self == nullptr ? Input{} : Player(*pitch, *self, seed, tick).Play();
  }
}

}  // namespace Sim::Bots
