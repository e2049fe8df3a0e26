#pragma once
// The default match data set: game data, the hero's role data, the cut-scenes, the physics settings,
// the role and dummy entity templates, the clip timings (DefaultClips.h) and a small map (manager
// singletons, ball and its spot, two goals, two penalty areas with eject spots and blocking
// colliders, kick-off spots, five spawn markers per side, stand markers, the ground and four
// walls). Written to an asset file by the data tool and loaded from it by tests and the client.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/fixed/SimFixed.h"
#include "platform/simfw/assets/AssetDatabase.h"
#include "platform/simfw/assets/AssetId.h"
#include "platform/simfw/frame/AssetTypes.h"
#include "platform/simfw/session/SimGameDefinition.h"

namespace Sim::MatchData {

inline constexpr simfw::AssetId kGameData{1001};
inline constexpr simfw::AssetId kKestrovanRoleData{1002};
inline constexpr simfw::AssetId kStartTimeline{1010};
inline constexpr simfw::AssetId kCelebrationTimelines[] = {{1011}, {1012}, {1013}};
inline constexpr int kCelebrationKeys[] = {3, 7, 11};
inline constexpr simfw::AssetId kRoleTemplate{1020};
inline constexpr simfw::AssetId kScarecrowTemplate{1021};
inline constexpr simfw::AssetId kMap{1100};
inline constexpr simfw::AssetId kPhysicsSettings{1200};

// Physics layers of the default data.
namespace Layer {
inline constexpr int kDefault = 0;
inline constexpr int kWall = 1;
inline constexpr int kPenaltyZoneCollider = 2;
inline constexpr int kGround = 3;
inline constexpr int kBall = 4;
inline constexpr int kRole = 5;
}  // namespace Layer
inline constexpr int kSpawnMarkersPerSide = 5;  // team indices 1..5

// Map entity indices (1-based) of the default map.
namespace MapIndex {
inline constexpr int kManagers = 1;
inline constexpr int kBall = 2;
inline constexpr int kBallSpot = 3;
inline constexpr int kRedGoal = 4;
inline constexpr int kBlueGoal = 5;
inline constexpr int kRedZone = 6;
inline constexpr int kBlueZone = 7;
inline constexpr int kRedZoneEject = 8;
inline constexpr int kBlueZoneEject = 9;
inline constexpr int kRedKickOff = 10;
inline constexpr int kBlueKickOff = 11;
inline constexpr int kFirstRedSpawn = 12;                                      // team index 1 of red
inline constexpr int kFirstBlueSpawn = kFirstRedSpawn + kSpawnMarkersPerSide;  // team index 1 of blue
inline constexpr int kFirstStandMarker = kFirstBlueSpawn + kSpawnMarkersPerSide;
inline constexpr int kStandMarkers = 6;  // forward, midfield, back of red, then of blue
inline constexpr int kRedZoneBlocker = kFirstStandMarker + kStandMarkers;  // the zones' blocking colliders
inline constexpr int kBlueZoneBlocker = kRedZoneBlocker + 1;
inline constexpr int kGround = kBlueZoneBlocker + 1;
inline constexpr int kFirstWall = kGround + 1;  // four walls around the pitch
inline constexpr int kEntityCount = kFirstWall + 3;
}  // namespace MapIndex

// The types RegisterAssetTypes gives, ready for loading or writing match data.
[[nodiscard]] simfw::AssetTypes MakeAssetTypes();

// The default data set as asset-file bytes; `halfLength` (seconds) replaces GameData's gameTime.
[[nodiscard]] std::vector<std::uint8_t> DefaultBytes(const simfw::AssetTypes& types,
                                                     std::optional<simfw::SimFixed> halfLength = std::nullopt);

// Writes the default data set; false (logged) when the file cannot be written.
bool WriteDefault(const simfw::AssetTypes& types, const std::filesystem::path& file);

// A session of `players` slots on the default map, 30 ticks per second.
[[nodiscard]] simfw::SimSessionConfig SessionConfig(int players, std::uint64_t seed = 1);

// Loads a match data file into `database`; false (logged, nothing added) on any fault.
bool Load(const simfw::AssetTypes& types, const std::filesystem::path& file, simfw::AssetDatabase& database);

}  // namespace Sim::MatchData
