/*
 * Builds the default match assets in code, writes them to an asset file and loads such a file into
 * a database. MakeAssetTypes comes first, since both writing and loading take its registrations.
 * WriteDefault then gathers the records, the role templates and the map, and passes them to one
 * writer. Within the map, entities are addressed by the 1-based numbers of MapIndex, and the
 * helpers append components to the entity at that number.
 */
#include "sim/MatchData.h"

#include <memory>
#include <string>

#include "platform/simfw/AssetFile.h"
#include "platform/simfw/EntityTemplate.h"
#include "platform/simfw/SimTransform.h"
#include "sim/CommandCreateScarecrow.h"
#include "sim/GameData.h"
#include "sim/Prototypes.h"
#include "sim/RecordAsset.h"
#include "sim/RoleData.h"
#include "sim/TimelineData.h"
#include "sim/systems/InitPlayerSystem.h"

namespace Sim::MatchData {

namespace {

using simfw::MapEntityIndex;
using simfw::SimTransform;

constexpr SimFixed Fixed(std::int64_t whole) { return SimFixed::FromInt(whole); }

template <class T>
std::unique_ptr<RecordAsset<T>> MakeRecordAsset(simfw::AssetId id, std::string path, const T& data) {
  auto asset = std::make_unique<RecordAsset<T>>();
  asset->id = id;
  asset->path = std::move(path);
  asset->data = data;
  return asset;
}

// The yaw turns about the Y axis and defaults to none. The component name must match the one
// RegisterAssetTypes gives SimTransform.
void AddTransform(simfw::ComponentTemplateList& entity, SimVector3 position, SimFixed yawDegrees = {}) {
  const SimTransform transform{position, SimQuaternion::Euler(SimFixed{}, yawDegrees, SimFixed{})};
  entity.components.push_back(
      std::make_unique<simfw::PlainComponentTemplate<SimTransform>>("SimTransform", transform));
}

template <class T>
Authored<T>& Add(simfw::ComponentTemplateList& entity) {
  auto prototype = std::make_unique<RecordTemplate<T>>();
  // Taken before the move, which leaves the local pointer null. The object itself stays on the
  // heap, so the returned reference holds while the component remains in the list, even when more
  // are added.
  Authored<T>& authored = prototype->authored;
  entity.components.push_back(std::move(prototype));
  return authored;
}

// The role template: a hero at the origin with the template values InitRuntimeData does not fill.
std::unique_ptr<simfw::EntityTemplate> MakeRoleTemplate(simfw::AssetId id, std::string_view path,
                                                        bool dummy) {
  auto role = std::make_unique<simfw::EntityTemplate>();
  role->id = id;
  role->path = std::string(path);
  auto& list = role->components;
  AddTransform(list, {});
  // Apart from id and path, this marker is the only difference between the dummy and the player
  // role.
  if (dummy) Add<DebugFlag>(list);
  Add<PlayerID>(list);
  Add<PlayerState>(list);
  Add<QAnimationClipManager>(list);
  Add<QFSMAnimatorManager>(list);
  Add<QFSMAnimatorState>(list);
  auto& base = Add<RoleBase>(list);
  base.Get<"roleTypeEnum">() = RoleTypeEnum::Kestrovan;
  base.Get<"roleData">() = AssetRefRoleData{kKestrovanRoleData};
  auto& runtime = base.Get<"roleRuntimeData">();
  runtime.Get<"runPower">() = Fixed(6);
  // Tackling and ball tracking both start full: 3 of a maximum of 3, with a need of 1.
  runtime.Get<"tacklesPower">() = Fixed(3);
  runtime.Get<"tacklesMaxPower">() = Fixed(3);
  runtime.Get<"tacklesNeedPower">() = Fixed(1);
  runtime.Get<"trackBallPower">() = Fixed(3);
  runtime.Get<"trackBallMaxPower">() = Fixed(3);
  runtime.Get<"trackBallNeedPower">() = Fixed(1);
  runtime.Get<"passBallPower">() = Fixed(10);
  runtime.Get<"holdBallRunReadyPower">() = Fixed(2);
  runtime.Get<"pickBallMaxV">() = Fixed(20);
  runtime.Get<"interceptionDis">() = Fixed(2);
  return role;
}

// Consecutive map indices: Range(5, 3) gives 5, 6, 7, and a count of 0 gives an empty list.
std::vector<MapEntityIndex> Range(int first, int count) {
  std::vector<MapEntityIndex> list;
  for (int i = 0; i < count; ++i) list.push_back({first + i});
  return list;
}

std::unique_ptr<simfw::SimMap> MakeMap() {
  using namespace MapIndex;
  auto map = std::make_unique<simfw::SimMap>();
  map->id = kMap;
  map->path = "Resources/DB/Maps/Court01";
  // The stand markers take the highest indices, so the last of them equals the entity count.
  // Sizing happens once, before any reference is taken; a later resize would leave references from
  // at() dangling.
  map->entities.resize(kFirstStandMarker + kStandMarkers - 1);
  // Index 1 is entities[0]. Index 0 names no entity and must not be passed.
  const auto at = [&](int index) -> simfw::ComponentTemplateList& { return map->entities[index - 1]; };

  auto& game = Add<GameManager>(at(kManagers));
  game.Get<"gameData">() = AssetRefGameData{kGameData};
  game.Get<"football">() = {kBall};
  game.Get<"footballPos">() = {kBallSpot};
  game.Get<"redGoal">() = {kRedGoal};
  game.Get<"blueGoal">() = {kBlueGoal};
  game.Get<"penaltyZoneEntityRef">().Get<"redZone">() = {kRedZone};
  game.Get<"penaltyZoneEntityRef">().Get<"blueZone">() = {kBlueZone};
  auto& spawn = game.Get<"spawnPosition">();
  spawn.Get<"redOpenBallPos">() = {kRedKickOff};
  spawn.Get<"blueOpenBallPos">() = {kBlueKickOff};
  // Element 0 of each list is never looked up; it repeats the kick-off spot.
  spawn.Get<"redRTPos">() = Range(kFirstRedSpawn, kSpawnMarkersPerSide);
  // Shifts the spawn markers up by one, so element 1 is the first marker and the list holds one
  // entry more than kSpawnMarkersPerSide.
  spawn.Get<"redRTPos">().insert(spawn.Get<"redRTPos">().begin(), {kRedKickOff});
  spawn.Get<"blueRTPos">() = Range(kFirstBlueSpawn, kSpawnMarkersPerSide);
  spawn.Get<"blueRTPos">().insert(spawn.Get<"blueRTPos">().begin(), {kBlueKickOff});
  auto& stands = game.Get<"roleStandPositionConfig">();
  // Red's forward, midfield and back lines. Blue gets the same distances with the sign flipped, so
  // its lines lie at 3, 9 and 15.
  const SimFixed lineZ[] = {Fixed(-3), Fixed(-9), Fixed(-15)};
  for (int team = 0; team < 2; ++team) {
    auto& side = team == 0 ? stands.Get<"redTeamStandPosition">() : stands.Get<"blueTeamStandPosition">();
    // Each team owns three consecutive markers: red uses offsets 0 to 2, blue 3 to 5. Within a
    // team the order is forward, midfield, back, and lineZ and lines must keep that same order.
    const int first = kFirstStandMarker + team * 3;
    const SimFixed sign = team == 0 ? SimFixed::kOne : -SimFixed::kOne;
    side.Get<"forward">() = {{first}};
    side.Get<"midfield">() = {{first + 1}};
    side.Get<"back">() = {{first + 2}};
    side.Get<"forwardZ">() = {lineZ[0] * sign};
    side.Get<"midfieldZ">() = {lineZ[1] * sign};
    side.Get<"backZ">() = {lineZ[2] * sign};
    const RoleStandPositionEnum lines[] = {RoleStandPositionEnum::Forward, RoleStandPositionEnum::Midfield,
                                           RoleStandPositionEnum::Back};
    for (int line = 0; line < 3; ++line) {
      auto& marker = at(first + line);
      // Uses the same product as the Z values stored in the config above, so marker and config
      // agree.
      AddTransform(marker, {SimFixed{}, SimFixed{}, lineZ[line] * sign});
      auto& stand = Add<RoleStandPosition>(marker);
      stand.Get<"teamFlag">() = team == 0 ? TeamFlag::RedTeam : TeamFlag::BlueTeam;
      stand.Get<"roleStandPositionEnum">() = lines[line];
    }
  }
  Add<TimerManager>(at(kManagers));
  auto& timelines = Add<TimelineDataManager>(at(kManagers));
  timelines.Get<"startGameTimelineData">() = AssetRefTimelineData{kStartTimeline};
  Authored<RoleTimelineData> celebrations;
  // Keys and timelines are paired by position, so both arrays must keep the same order and length.
  for (std::size_t i = 0; i < std::size(kCelebrationKeys); ++i) {
    celebrations.Get<"data">().emplace_back(kCelebrationKeys[i],
                                            AssetRefTimelineData{kCelebrationTimelines[i]});
  }
  timelines.Get<"roleTimelineDataList">().emplace_back(RoleTypeEnum::Kestrovan, celebrations);

  // A raw fixed-point value, not whole units: 7208 / 65536 is about 0.11.
  const SimFixed ballHeight{7208};  // 0.11: the ball's radius above the ground
  AddTransform(at(kBall), {SimFixed{}, ballHeight, SimFixed{}});
  Add<QAnimationClipManager>(at(kBall));
  Add<QFSMAnimatorState>(at(kBall));
  AddTransform(at(kBallSpot), {SimFixed{}, ballHeight, SimFixed{}});

  // Red defends -Z: the ball entering the red goal counts for blue in the first half.
  for (const auto& [goal, z, credited] :
       {std::tuple{kRedGoal, -30, TeamFlag::BlueTeam}, std::tuple{kBlueGoal, 30, TeamFlag::RedTeam}}) {
    AddTransform(at(goal), {SimFixed{}, SimFixed{}, Fixed(z)});
    auto& check = Add<GoalCheck>(at(goal));
    check.Get<"comeInGoalTeamFlag">() = credited;
    // The goal entity serves as its own trigger.
    check.Get<"entityRef">() = {goal};
  }
  for (const auto& [zone, eject, z] :
       {std::tuple{kRedZone, kRedZoneEject, -25}, std::tuple{kBlueZone, kBlueZoneEject, 25}}) {
    AddTransform(at(zone), {SimFixed{}, SimFixed{}, Fixed(z)});
    auto& area = Add<PenaltyZone>(at(zone));
    area.Get<"zoneEntityRef">() = {zone};
    area.Get<"colliderEntityRef">() = {zone};
    area.Get<"outPosEntityRef">() = {eject};
    // The eject spot lies 8 units from the zone's centre towards midfield: -25 gives -17, and 25
    // gives 17.
    AddTransform(at(eject), {SimFixed{}, SimFixed{}, Fixed(z > 0 ? z - 8 : z + 8)});
  }
  // Red faces +Z, blue -Z.
  AddTransform(at(kRedKickOff), {SimFixed{}, SimFixed{}, Fixed(-1)});
  AddTransform(at(kBlueKickOff), {SimFixed{}, SimFixed{}, Fixed(1)}, Fixed(180));
  for (int i = 0; i < kSpawnMarkersPerSide; ++i) {
    // Markers stand 4 apart, starting at x = -8, and each is one unit further from midfield: red's
    // first three are (-8, -8), (-4, -9) and (0, -10) in x and z. Blue mirrors only z.
    const SimFixed x = Fixed(4 * (i - 2));
    AddTransform(at(kFirstRedSpawn + i), {x, SimFixed{}, Fixed(-8 - i)});
    AddTransform(at(kFirstBlueSpawn + i), {x, SimFixed{}, Fixed(8 + i)}, Fixed(180));
  }
  return map;
}

}  // namespace

simfw::AssetTypes MakeAssetTypes() {
  simfw::AssetTypes types;
  RegisterAssetTypes(types);
  return types;
}

// The game and role records are written with their default member values. The result is that of
// the final write.
bool WriteDefault(const simfw::AssetTypes& types, const std::filesystem::path& file) {
  std::vector<std::unique_ptr<simfw::SimAsset>> assets;
  assets.push_back(MakeRecordAsset(kGameData, "Resources/DB/GameData", GameData{}));
  assets.push_back(MakeRecordAsset(kKestrovanRoleData, "Resources/DB/RoleData/Kestrovan", RoleData{}));
  assets.push_back(
      MakeRecordAsset(kStartTimeline, "Resources/DB/Timeline/GameStart", TimelineData{Fixed(6)}));
  for (std::size_t i = 0; i < std::size(kCelebrationTimelines); ++i) {
    // Path numbers start at 1 while i starts at 0: the first timeline is Kestrovan1 with value 4,
    // the second Kestrovan2 with 5.
    assets.push_back(MakeRecordAsset(kCelebrationTimelines[i],
                                     "Resources/DB/Timeline/Kestrovan" + std::to_string(i + 1),
                                     TimelineData{Fixed(4 + static_cast<std::int64_t>(i))}));
  }
  assets.push_back(
      MakeRoleTemplate(kRoleTemplate, Custom::System::InitPlayerSystem::kRoleTemplatePath, false));
  assets.push_back(MakeRoleTemplate(kScarecrowTemplate, CommandCreateScarecrow::kTemplatePath, true));
  assets.push_back(MakeMap());
  simfw::AssetFileWriter writer(types);
  // The writer receives references, while the vector owns the assets until after WriteTo has run.
  for (auto& asset : assets) writer.Add(*asset);
  return writer.WriteTo(file);
}

// The types must already hold the registrations for the names used in the file.
bool Load(const simfw::AssetTypes& types, const std::filesystem::path& file, simfw::AssetDatabase& database) {
  return simfw::LoadAssetFile(file, types, database);
}

}  // namespace Sim::MatchData
