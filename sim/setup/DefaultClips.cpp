#include "sim/setup/DefaultClips.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sim/data/ClipData.h"
#include "sim/record/QFSMAnimatorEnum.h"

namespace Sim::MatchData {

namespace {

using S = QFSMAnimatorEnum;

enum class Owner : std::uint8_t { Hero, Ball };

// Event 0 of a clip, in milliseconds from the clip's start: when its trigger fires and the window
// in which its interval test holds (both ends included).
struct EventMs {
  int trigger;
  int windowStart;
  int windowEnd;
};

struct ClipRow {
  Owner owner;
  S state;                            // the clip is named like the state
  int lengthMs;                       // at speed 1
  std::optional<EventMs> event = {};  // the states ask for event 0 only
  int speedPercent = 100;
  std::vector<SimVector3> rootMotion = {};  // one step per tick, in the entity's frame at entry
};

// Root-motion keys: each step repeated its count of times, in order.
std::vector<SimVector3> Steps(std::initializer_list<std::pair<SimVector3, int>> runs) {
  std::vector<SimVector3> keys;
  for (const auto& [step, count] : runs) keys.insert(keys.end(), static_cast<std::size_t>(count), step);
  return keys;
}

// At 30 ticks per second a tick is 33 ms: a trigger fires on the first tick at or after its time.
// One row per state; each family keeps its rows together under its heading.
std::vector<ClipRow> Rows() {
  return {
      // Free movement: looping clips, no state asks about them.
      {Owner::Hero, S::Idle, 2000},
      {Owner::Hero, S::Walk, 1000},
      {Owner::Hero, S::Run, 800},
      // Dribbling.
      {Owner::Hero, S::HoldBallWalk, 1000},
      {Owner::Hero, S::HoldBallRunReady, 800},
      {Owner::Hero, S::HoldBallRun, 800},
      {Owner::Hero, S::SaveBall, 1000},
      // The trick: a third of a metre forward in ten ticks while the ball swerves out and back.
      {Owner::Hero, S::TestFancy, 1000, {}, 100, Steps({{{{}, {}, SimFixed{2184}}, 10}})},
      // Passing, shooting and knock-on: the kick at event 0's trigger.
      {Owner::Hero, S::OnePassBallReady, 600, EventMs{200, 200, 200}},
      {Owner::Hero, S::ShootBallReady, 500},
      {Owner::Hero, S::ShootBallForward, 800, EventMs{300, 300, 300}},
      {Owner::Hero, S::ShootBallForwardLeft, 800, EventMs{300, 300, 300}},
      {Owner::Hero, S::ShootBallForwardRight, 800, EventMs{300, 300, 300}},
      {Owner::Hero, S::ShootBallBack, 800, EventMs{300, 300, 300}},
      {Owner::Hero, S::OneTripBallReady, 600, EventMs{200, 200, 200}},
      {Owner::Hero, S::TripBallReady, 500, EventMs{200, 200, 200}},
      {Owner::Hero, S::TripBall, 800},
      // Trapping, pick-up and chasing: a trap glues the ball 0.1 to 0.4 s in and ends at 0.6 s; the
      // chases loop. Only PickBallRun of the pick-ups is entered; it asks nothing of its clip.
      {Owner::Hero, S::MinControlBall, 400, EventMs{100, 100, 300}},
      {Owner::Hero, S::ControlBall, 600, EventMs{100, 100, 400}},
      {Owner::Hero, S::PickBallWalk, 500},
      {Owner::Hero, S::PickBallRun, 400},
      {Owner::Hero, S::PickBallForward, 700, EventMs{200, 200, 500}},
      {Owner::Hero, S::PickBallForwardLeft, 700, EventMs{200, 200, 500}},
      {Owner::Hero, S::PickBallForwardRight, 700, EventMs{200, 200, 500}},
      {Owner::Hero, S::PickBallBackOnStart, 300},
      {Owner::Hero, S::PickBallBackOnStay, 300},
      {Owner::Hero, S::PickBallBackOnExit, 400},
      {Owner::Hero, S::TrackBallWalk, 1000},
      {Owner::Hero, S::TrackBallRun, 700},
      // Tackling and stealing. The slide and the times on the ground or stunned come from the role
      // data; these clips only pace the wind-up, the fall's slide window, getting up and the steal's
      // reach window.
      {Owner::Hero, S::TacklesOnStart, 200},
      {Owner::Hero, S::TacklesOnStay, 300},
      {Owner::Hero, S::TacklesOnExit, 500},
      {Owner::Hero, S::BeTacklesOnStart, 700, EventMs{0, 0, 400}},
      {Owner::Hero, S::BeTacklesOnStay, 2000},
      {Owner::Hero, S::BeTacklesOnExit, 600},
      {Owner::Hero, S::GrabBallReady, 600, EventMs{150, 150, 400}},
      {Owner::Hero, S::GrabBall, 800},
      {Owner::Hero, S::BeGrabBall, 2000},
      {Owner::Hero, S::InterceptionOnStart, 300},
      {Owner::Hero, S::InterceptionOnExit, 500, EventMs{200, 200, 300}},
      // The ball's clips.
      {Owner::Ball, S::PickBallRun, 400},
      {Owner::Ball, S::TestFancy, 1000, {}, 100,
       Steps({{{SimFixed{1966}, {}, SimFixed{2184}}, 5}, {{SimFixed{-1966}, {}, SimFixed{2184}}, 5}})},
  };
}

SimFixed Seconds(int ms) { return SimFixed::FromInt(ms) / 1000; }

constexpr std::uint64_t kFirstClipId = 1400;
constexpr std::uint64_t kIdsPerOwner = 100;

}  // namespace

void AddDefaultClips(std::vector<std::unique_ptr<simfw::SimAsset>>& assets) {
  auto hero = std::make_unique<ClipDataPackage>();
  hero->id = kKestrovanClips;
  hero->path = "Resources/DB/Clip/Kestrovan";
  hero->roleTypeEnum = RoleTypeEnum::Kestrovan;
  auto ball = std::make_unique<ClipDataPackage>();
  ball->id = kBallClips;
  ball->path = "Resources/DB/Clip/FootBall";
  ball->roleTypeEnum = RoleTypeEnum::FootBall;
  for (const ClipRow& row : Rows()) {
    ClipDataPackage& package = row.owner == Owner::Hero ? *hero : *ball;
    auto clip = std::make_unique<ClipData>();
    clip->id = simfw::AssetId{kFirstClipId + kIdsPerOwner * static_cast<std::uint64_t>(row.owner) +
                              static_cast<std::uint64_t>(row.state)};
    clip->ClipName = std::string(QFSMAnimatorName(row.state));
    clip->path = package.path + "/" + clip->ClipName;
    clip->TotalLength = Seconds(row.lengthMs);
    clip->Speed = SimFixed::FromInt(row.speedPercent) / 100;
    if (row.event) {
      clip->AnimationEventDataList.push_back(
          {Seconds(row.event->trigger), Seconds(row.event->windowStart), Seconds(row.event->windowEnd)});
    }
    for (const SimVector3& step : row.rootMotion) clip->AnimationTransformDataList.push_back({{}, step, SimQuaternion::kIdentity});
    package.clipDataList.emplace_back(clip->id);
    assets.push_back(std::move(clip));
  }
  assets.push_back(std::move(hero));
  assets.push_back(std::move(ball));
}

}  // namespace Sim::MatchData
