#pragma once
// The match a relay room carries, as its creator sets it for everybody who joins: seed, length of a
// half and team sizes, in the room's settings bytes (little-endian: u64 seed, i64 half seconds with
// -1 for the match data's own, u8 red, u8 blue players). MatchMaker turns a room's settings into the
// session the connection screens run, over the embedded match data. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/simfw/assets/AssetDatabase.h"
#include "platform/simfw/frame/AssetTypes.h"
#include "platform/simfw/relay/ConnectionScreens.h"

namespace Match {

struct RoomMatch {
  std::uint64_t seed = 1;
  std::int64_t halfSeconds = -1;
  std::uint8_t red = 1;
  std::uint8_t blue = 1;

  static constexpr std::size_t kBytes = 18;

  [[nodiscard]] int Players() const noexcept { return red + blue; }
  [[nodiscard]] std::vector<std::uint8_t> Bytes() const;
  // None for settings of another length.
  [[nodiscard]] static std::optional<RoomMatch> From(std::span<const std::uint8_t> bytes);
  // A room this client creates: its players, first tick and settings.
  void ApplyTo(simfw::relay::ConnectionSettings& settings) const;
};

class MatchMaker {
 public:
  MatchMaker();
  ~MatchMaker();
  MatchMaker(const MatchMaker&) = delete;
  MatchMaker& operator=(const MatchMaker&) = delete;

  // The session of a room's match; none (logged) for settings that are no match of `roomPlayers`.
  // The assets of the match made last stay here for its game definition.
  [[nodiscard]] std::optional<simfw::relay::SimMatchSetup> Make(std::span<const std::uint8_t> settings, int roomPlayers);
  // The match made last.
  [[nodiscard]] const RoomMatch& Last() const noexcept { return last_; }

 private:
  simfw::AssetTypes types_;
  std::unique_ptr<simfw::AssetDatabase> assets_;
  RoomMatch last_;
};

}  // namespace Match
