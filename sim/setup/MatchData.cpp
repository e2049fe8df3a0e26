/*
 * Builds the default match in memory and turns it into an asset file. DefaultWriter gathers the
 * records, role templates, map, clips and physics settings and hands each to an AssetFileWriter,
 * whose result leaves as bytes or goes to disk; Load reads such a file into a database. Assets
 * refer to one another by fixed ids and map entities by one-based index, so a reference and its
 * target must use the same constant. SessionConfig names the same map id and sizes the frame by
 * player count.
 */
#include "sim/setup/MatchData.h"

#include <memory>
#include <string>

#include "platform/simfw/frame/AssetFile.h"
#include "platform/simfw/frame/EntityTemplate.h"
#include "platform/simfw/frame/SimTransform.h"
#include "platform/simfw/physics/CharacterMover.h"
#include "platform/simfw/physics/PhysicsSettings.h"
#include "platform/simfw/physics/SimBody.h"
#include "platform/simfw/physics/SimCollider.h"
#include "sim/data/GameData.h"
#include "sim/data/RoleData.h"
#include "sim/data/TimelineData.h"
#include "sim/io/CommandCreateScarecrow.h"
#include "sim/record/RecordAsset.h"
#include "sim/setup/ComponentSetup.h"
#include "sim/setup/DefaultClips.h"
#include "sim/setup/Prototypes.h"
#include "sim/systems/InitPlayerSystem.h"

namespace Sim::MatchData {

namespace {

using simfw::MapEntityIndex;
using simfw::SimTransform;

constexpr SimFixed Fixed(std::int64_t whole) { return SimFixed::FromInt(whole); }

// The asset keeps its own copy of `data`, so callers may pass a temporary such as RoleData{}.
template <class T>
std::unique_ptr<RecordAsset<T>> MakeRecordAsset(simfw::AssetId id, std::string path, const T& data) {
  auto asset = std::make_unique<RecordAsset<T>>();
  asset->id = id;
  asset->path = std::move(path);
  asset->data = data;
  return asset;
}

// The yaw is the middle Euler angle, a turn about the vertical axis; left out, it is zero and the
// entity faces +Z.
void AddTransform(simfw::ComponentTemplateList& entity, SimVector3 position, SimFixed yawDegrees = {}) {
  const SimTransform transform{position, SimQuaternion::Euler(SimFixed{}, yawDegrees, SimFixed{})};
  entity.components.push_back(
      std::make_unique<simfw::PlainComponentTemplate<SimTransform>>("SimTransform", transform));
}

// For framework components, whose type name is passed as text. Game records go through Add, where
// the record type supplies the name.
template <class T>
void AddPlain(simfw::ComponentTemplateList& entity, std::string_view type, const T& value) {
  entity.components.push_back(std::make_unique<simfw::PlainComponentTemplate<T>>(type, value));
}

// Takes half sizes: {4, 2, 1} gives a box 8 wide, 4 high and 2 deep, centred on the entity.
simfw::SimCollider Box(SimVector3 halfExtents, int layer, bool trigger) {
  simfw::SimCollider collider{};
  collider.shape = simfw::ColliderShape::Box;
  collider.halfExtents = halfExtents;
  collider.layer = layer;
  collider.isTrigger = SimBool::From(trigger);
  return collider;
}

// The returned reference points into the heap-allocated template, not into the component list, so
// it stays valid when more components are added to the entity. It lasts as long as the entity
// keeps the component.
template <class T>
Authored<T>& Add(simfw::ComponentTemplateList& entity) {
  auto prototype = std::make_unique<RecordTemplate<T>>();
  // Must be taken before the move below, which leaves `prototype` null.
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
  // An upright capsule of radius 0.3 and height 1.8 standing on the entity position.
  simfw::SimCollider body{};
  body.shape = simfw::ColliderShape::Capsule;
  body.radius = SimFixed{19661};
  body.height = SimFixed{117965};
  // Half the height: 58982 / 65536 is about 0.9, so the capsule spans 0 to 1.8 above the entity
  // position instead of sinking half into the ground.
  body.center = {SimFixed{}, SimFixed{58982}, SimFixed{}};
  body.layer = Layer::kRole;
  AddPlain(list, "SimCollider", body);
  simfw::CharacterMover mover{};
  mover.maxSpeed = RoleData{}.moverSpeedWalk;
  // Copied from the collider so that the mover and the collider keep the same size.
  mover.radius = body.radius;
  mover.height = body.height;
  // It stands on the ground and never climbs what it walks into (a penalty area's blocking box).
  mover.gravity = SimFixed{642252};
  mover.preventClimbing = SimBool::From(true);
  AddPlain(list, "CharacterMover", mover);
  // The one component that sets the scarecrow template apart from the player's.
  if (dummy) Add<DebugFlag>(list);
  Add<PlayerID>(list);
  Add<PlayerState>(list);
  // Refers to the hero package by id; AddDefaultClips creates the asset with that id.
  Add<QAnimationClipManager>(list).Get<"clipDataPackage">() = AssetRefClipDataPackage{kKestrovanClips};
  Add<QFSMAnimatorManager>(list);
  Add<QFSMAnimatorState>(list);
  auto& base = Add<RoleBase>(list);
  base.Get<"roleTypeEnum">() = RoleTypeEnum::Kestrovan;
  base.Get<"roleData">() = AssetRefRoleData{kKestrovanRoleData};
  // A reference to the nested authored record, so the writes below land in the template itself.
  auto& runtime = base.Get<"roleRuntimeData">();
  runtime.Get<"runPower">() = Fixed(6);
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

// Consecutive indices: Range(5, 3) gives 5, 6, 7, and a count of zero gives an empty list.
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
  // Sized once, before `at` is used: growing the vector later would invalidate references such as
  // `marker` below.
  map->entities.resize(kEntityCount);
  // Map indices start at 1 because 0 stands for no entity, so index 1 is element 0. Valid
  // arguments run from 1 to kEntityCount.
  const auto at = [&](int index) -> simfw::ComponentTemplateList& { return map->entities[index - 1]; };

  auto& game = Add<GameManager>(at(kManagers));
  game.Get<"gameData">() = AssetRefGameData{kGameData};
  // Stored as a map index; it becomes an entity handle when the template is materialised.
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
  // Inserting at the front moves the markers up by one: the first spawn marker becomes element 1,
  // and the list holds kSpawnMarkersPerSide + 1 entries.
  spawn.Get<"redRTPos">().insert(spawn.Get<"redRTPos">().begin(), {kRedKickOff});
  spawn.Get<"blueRTPos">() = Range(kFirstBlueSpawn, kSpawnMarkersPerSide);
  spawn.Get<"blueRTPos">().insert(spawn.Get<"blueRTPos">().begin(), {kBlueKickOff});
  auto& stands = game.Get<"roleStandPositionConfig">();
  // Red's distances from the centre line. Blue multiplies them by -1, so its lines stand at 3, 9
  // and 15.
  const SimFixed lineZ[] = {Fixed(-3), Fixed(-9), Fixed(-15)};
  for (int team = 0; team < 2; ++team) {
    auto& side = team == 0 ? stands.Get<"redTeamStandPosition">() : stands.Get<"blueTeamStandPosition">();
    // Each team owns three consecutive markers: red takes offsets 0 to 2 and blue 3 to 5, in the
    // order forward, midfield, back.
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
    // One index selects the marker, its z and its role, so `lineZ`, `lines` and the marker order
    // above must agree.
    for (int line = 0; line < 3; ++line) {
      auto& marker = at(first + line);
      AddTransform(marker, {SimFixed{}, SimFixed{}, lineZ[line] * sign});
      auto& stand = Add<RoleStandPosition>(marker);
      stand.Get<"teamFlag">() = team == 0 ? TeamFlag::RedTeam : TeamFlag::BlueTeam;
      stand.Get<"roleStandPositionEnum">() = lines[line];
    }
  }
  // The managers entity carries all three singleton components: this one, the GameManager above
  // and the TimelineDataManager below.
  Add<TimerManager>(at(kManagers));
  auto& timelines = Add<TimelineDataManager>(at(kManagers));
  timelines.Get<"startGameTimelineData">() = AssetRefTimelineData{kStartTimeline};
  Authored<RoleTimelineData> celebrations;
  // Keys and timelines are paired by position, so the two arrays need equal lengths and matching
  // order.
  for (std::size_t i = 0; i < std::size(kCelebrationKeys); ++i) {
    celebrations.Get<"data">().push_back({kCelebrationKeys[i], AssetRefTimelineData{kCelebrationTimelines[i]}});
  }
  // `celebrations` is copied into the list, so it has to be complete by this point.
  timelines.Get<"roleTimelineDataList">().push_back({RoleTypeEnum::Kestrovan, celebrations});

  const SimFixed ballHeight{7208};  // 0.11: the ball's radius above the ground
  AddTransform(at(kBall), {SimFixed{}, ballHeight, SimFixed{}});
  simfw::SimCollider ball{};
  ball.radius = ballHeight;
  ball.layer = Layer::kBall;
  // 32768 / 65536 is 0.5, as are both drag values below.
  ball.bounciness = SimFixed{32768};
  AddPlain(at(kBall), "SimCollider", ball);
  simfw::SimBody ballBody{};
  ballBody.drag = SimFixed{32768};
  ballBody.angularDrag = SimFixed{32768};
  // Lets the ball through the solid boxes over the penalty areas, which are put on this layer
  // further down.
  ballBody.ignoreLayers = simfw::LayerMask::Of(Layer::kPenaltyZoneCollider);
  AddPlain(at(kBall), "SimBody", ballBody);
  // Centred half a unit down with a half height of 0.5, which puts the top face at y = 0.
  AddTransform(at(kGround), {SimFixed{}, -SimFixed::kHalf, SimFixed{}});
  AddPlain(at(kGround), "SimCollider", Box({Fixed(25), SimFixed::kHalf, Fixed(35)}, Layer::kGround, false));
  // Walls two units thick, their inner faces on the pitch's edges, as high as the world box: a ball
  // a steal or a tackle lofts comes down inside.
  const SimFixed x = Fixed(Pitch::kHalfWidth + 1);
  const SimFixed z = Fixed(Pitch::kHalfLength + 1);
  // Serves as both centre height and half height, so a wall runs from 0 to twice this value. Fixed
  // takes whole numbers, so an odd pitch height would leave the walls one unit short.
  const SimFixed y = Fixed(Pitch::kHeight / 2);
  // Each row is a centre and its half extents. The end walls reach one unit past `x`, to the outer
  // faces of the side walls, which closes the corners.
  const std::tuple<SimVector3, SimVector3> walls[] = {
      {{x, y, SimFixed{}}, {SimFixed::kOne, y, Fixed(35)}},
      {{-x, y, SimFixed{}}, {SimFixed::kOne, y, Fixed(35)}},
      {{SimFixed{}, y, z}, {x + SimFixed::kOne, y, SimFixed::kOne}},
      {{SimFixed{}, y, -z}, {x + SimFixed::kOne, y, SimFixed::kOne}}};
  for (int i = 0; i < 4; ++i) {
    AddTransform(at(kFirstWall + i), std::get<0>(walls[i]));
    AddPlain(at(kFirstWall + i), "SimCollider", Box(std::get<1>(walls[i]), Layer::kWall, false));
  }
  Add<QAnimationClipManager>(at(kBall)).Get<"clipDataPackage">() = AssetRefClipDataPackage{kBallClips};
  Add<QFSMAnimatorState>(at(kBall));
  AddTransform(at(kBallSpot), {SimFixed{}, ballHeight, SimFixed{}});

  // Red defends -Z: the ball entering the red goal counts for blue in the first half.
  for (const auto& [goal, z, credited] :
       {std::tuple{kRedGoal, -30, TeamFlag::BlueTeam}, std::tuple{kBlueGoal, 30, TeamFlag::RedTeam}}) {
    AddTransform(at(goal), {SimFixed{}, SimFixed{}, Fixed(z)});
    // A trigger reports contact without stopping the ball. Around z = 30 this box covers z 29 to
    // 31 and x -4 to 4.
    AddPlain(at(goal), "SimCollider", Box({Fixed(4), Fixed(2), SimFixed::kOne}, Layer::kDefault, true));
    auto& check = Add<GoalCheck>(at(goal));
    check.Get<"comeInGoalTeamFlag">() = credited;
    check.Get<"entityRef">() = {goal};
  }
  for (const auto& [zone, eject, blocker, z] :
       {std::tuple{kRedZone, kRedZoneEject, kRedZoneBlocker, -25},
        std::tuple{kBlueZone, kBlueZoneEject, kBlueZoneBlocker, 25}}) {
    // Shared by the trigger and the blocker so that both cover the same area: around z = -25 it
    // reaches from -29 to -21.
    const SimVector3 area{Fixed(8), Fixed(2), Fixed(4)};
    AddTransform(at(zone), {SimFixed{}, SimFixed{}, Fixed(z)});
    AddPlain(at(zone), "SimCollider", Box(area, Layer::kDefault, true));
    AddTransform(at(blocker), {SimFixed{}, SimFixed{}, Fixed(z)});
    // Solid, unlike the zone's trigger, and on its own layer so that a body can choose to ignore
    // it.
    AddPlain(at(blocker), "SimCollider", Box(area, Layer::kPenaltyZoneCollider, false));
    auto& penalty = Add<PenaltyZone>(at(zone));
    penalty.Get<"zoneEntityRef">() = {zone};
    penalty.Get<"colliderEntityRef">() = {blocker};
    penalty.Get<"outPosEntityRef">() = {eject};
    // Eight units towards the centre: 25 becomes 17 and -25 becomes -17. The area ends at 21, so
    // the spot lies four units outside it.
    AddTransform(at(eject), {SimFixed{}, SimFixed{}, Fixed(z > 0 ? z - 8 : z + 8)});
  }
  // Red faces +Z, blue -Z.
  AddTransform(at(kRedKickOff), {SimFixed{}, SimFixed{}, Fixed(-1)});
  AddTransform(at(kBlueKickOff), {SimFixed{}, SimFixed{}, Fixed(1)}, Fixed(180));
  for (int i = 0; i < kSpawnMarkersPerSide; ++i) {
    // Spaced four units apart from the left: i = 0, 1, 2 give x = -8, -4, 0. Each marker also
    // stands one unit further back than the one before.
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

namespace {

// Builds the whole default set anew on each call. The order of the assets does not affect their
// references, which are constant ids.
simfw::AssetFileWriter DefaultWriter(const simfw::AssetTypes& types, std::optional<SimFixed> halfLength) {
  std::vector<std::unique_ptr<simfw::SimAsset>> assets;
  GameData gameData{};
  // Tests whether a length was given, not its value, so an explicit zero is applied too; without
  // one, GameData's own default stays.
  if (halfLength) gameData.gameTime = *halfLength;
  assets.push_back(MakeRecordAsset(kGameData, "Resources/DB/GameData", gameData));
  assets.push_back(MakeRecordAsset(kKestrovanRoleData, "Resources/DB/RoleData/Kestrovan", RoleData{}));
  assets.push_back(
      MakeRecordAsset(kStartTimeline, "Resources/DB/Timeline/GameStart", TimelineData{Fixed(6)}));
  // The first celebration gets a path ending in Kestrovan1 and a value of 4; each later one adds 1
  // to both.
  for (std::size_t i = 0; i < std::size(kCelebrationTimelines); ++i) {
    assets.push_back(MakeRecordAsset(kCelebrationTimelines[i],
                                     "Resources/DB/Timeline/Kestrovan" + std::to_string(i + 1),
                                     TimelineData{Fixed(4 + static_cast<std::int64_t>(i))}));
  }
  assets.push_back(
      MakeRoleTemplate(kRoleTemplate, Custom::System::InitPlayerSystem::kRoleTemplatePath, false));
  // Both template paths come from the constants of the system and the command concerned, so that
  // the paths cannot drift apart.
  assets.push_back(MakeRoleTemplate(kScarecrowTemplate, CommandCreateScarecrow::kTemplatePath, true));
  assets.push_back(MakeMap());
  AddDefaultClips(assets);
  auto physics = std::make_unique<simfw::PhysicsSettings>();
  physics->id = kPhysicsSettings;
  physics->path = std::string(simfw::PhysicsSettings::kPath);
  physics->layerNames = {"Default", "Wall", "PenaltyZoneCollider", "Ground", "Ball", "Role"};
  physics->gravity = {SimFixed{}, SimFixed{-642252}, SimFixed{}};  // 9.8 units/s^2 down
  // The side faces of this box coincide with the inner faces of the map's walls, and its floor
  // with the top of the ground.
  physics->worldMin = {Fixed(-Pitch::kHalfWidth), SimFixed{}, Fixed(-Pitch::kHalfLength)};
  physics->worldMax = {Fixed(Pitch::kHalfWidth), Fixed(Pitch::kHeight), Fixed(Pitch::kHalfLength)};
  assets.push_back(std::move(physics));
  simfw::AssetFileWriter writer(types);
  // `assets` is destroyed on return while the writer lives on, so the writer must not keep
  // pointers to these objects.
  for (auto& asset : assets) writer.Add(*asset);
  return writer;
}

}  // namespace

std::vector<std::uint8_t> DefaultBytes(const simfw::AssetTypes& types, std::optional<SimFixed> halfLength) {
  return DefaultWriter(types, halfLength).Bytes();
}

// Writes with the default half length; a shortened match is available through DefaultBytes only.
bool WriteDefault(const simfw::AssetTypes& types, const std::filesystem::path& file) {
  return DefaultWriter(types, std::nullopt).WriteTo(file);
}

// `players` must not be negative, since the frame sizes are computed unsigned. Two players give 2
// * (4096 + 2048) = 12288 heap bytes and 8 + 13 * 2 = 34 timer entities.
simfw::SimSessionConfig SessionConfig(int players, std::uint64_t seed) {
  simfw::SimSessionConfig config;
  config.playerCount = players;
  config.rngSeed = seed;
  config.map = kMap;
  config.frame = MatchFrameConfig(players);
  return config;
}

bool Load(const simfw::AssetTypes& types, const std::filesystem::path& file, simfw::AssetDatabase& database) {
  return simfw::LoadAssetFile(file, types, database);
}

}  // namespace Sim::MatchData
