/*
 * Packs a match's seed, half length and team sizes into 18 bytes for the room's creator, and
 * unpacks and checks them again when a session is made from the room. ApplyTo writes through Bytes
 * and Make reads through From, so their offsets must change together.
 */
#include "match/MatchRoom.h"

#include <cstring>

#include <spdlog/spdlog.h>

#include "platform/simfw/frame/AssetFile.h"
#include "sim/setup/MatchData.h"
#include "sim/setup/SystemSetup.h"

namespace Match {

std::vector<std::uint8_t> RoomMatch::Bytes() const {
  std::vector<std::uint8_t> out(kBytes);
  std::memcpy(out.data(), &seed, 8);
  std::memcpy(out.data() + 8, &halfSeconds, 8);
  out[16] = red;
  out[17] = blue;
  return out;
}

std::optional<RoomMatch> RoomMatch::From(std::span<const std::uint8_t> bytes) {
  if (bytes.size() != kBytes) return std::nullopt;
  RoomMatch match;
  std::memcpy(&match.seed, bytes.data(), 8);
  std::memcpy(&match.halfSeconds, bytes.data() + 8, 8);
  match.red = bytes[16];
  match.blue = bytes[17];
  return match;
}

void RoomMatch::ApplyTo(simfw::relay::ConnectionSettings& settings) const {
  settings.roomPlayers = Players();
  settings.firstTick = Sim::MatchData::SessionConfig(Players()).rollbackWindow;
  settings.roomSettings = Bytes();
}

MatchMaker::MatchMaker() : types_(Sim::MatchData::MakeAssetTypes()) {}
MatchMaker::~MatchMaker() = default;

std::optional<simfw::relay::SimMatchSetup> MatchMaker::Make(std::span<const std::uint8_t> settings, int roomPlayers) {
  const std::optional<RoomMatch> match = RoomMatch::From(settings);
  // The room's player count must equal red plus blue: 3 and 2 fit only a room of 5. Each side is
  // also capped by its number of spawn markers.
  if (!match || match->Players() != roomPlayers || match->red > Sim::MatchData::kSpawnMarkersPerSide ||
      match->blue > Sim::MatchData::kSpawnMarkersPerSide) {
    spdlog::error("the room's match settings are not a match of {} players", roomPlayers);
    return std::nullopt;
  }
  const auto half = match->halfSeconds < 0 ? std::nullopt : std::optional(simfw::SimFixed::FromInt(match->halfSeconds));
  auto assets = std::make_unique<simfw::AssetDatabase>();
  if (!simfw::LoadAssets(Sim::MatchData::DefaultBytes(types_, half), types_, *assets)) {
    spdlog::error("the embedded match data did not load");
    return std::nullopt;
  }
  // Stored only after the settings and the assets have passed, so a failed call leaves the earlier
  // match and its assets in place. The definition below is built over this new database.
  assets_ = std::move(assets);
  last_ = *match;
  simfw::relay::SimMatchSetup setup{Sim::MatchData::SessionConfig(roomPlayers, match->seed), nullptr};
  setup.definition = Sim::MakeGameDefinition(setup.config, *assets_);
  return setup;
}

}  // namespace Match
