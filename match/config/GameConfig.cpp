/*
 * Numbers the role slots and converts the whole config to and from JSON through VisitFields, which
 * supplies each field's name and an accessor to it.
 */
#include "match/config/GameConfig.h"

#include "match/config/ConfigJson.h"

namespace Match {

GameConfig::GameConfig(std::string name) : Asset(std::move(name)) {
  for (std::size_t i = 0; i < roles.size(); ++i) {
    // Both blocks have three slots, so one index serves both and each gets the ids 1, 2 and 3.
    // Decode constructs the config first, so a file without "Role_Id_Two" keeps 2 there.
    roles[i].Id = static_cast<std::int32_t>(i + 1);
    npcs[i].Id = static_cast<std::int32_t>(i + 1);
  }
}

std::string GameConfig::Encode() const {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  GameConfig& self = const_cast<GameConfig&>(*this);  // the accessors give references; nothing is written
  VisitFields([&](std::string_view name, auto access) { out[std::string(name)] = config_json::Write(access(self)); });
  return out.dump();
}

std::shared_ptr<GameConfig> GameConfig::Decode(std::string name, std::string_view data) {
  const nlohmann::json in = nlohmann::json::parse(data);
  if (!in.is_object()) throw std::invalid_argument("a game config is a JSON object");
  auto config = std::make_shared<GameConfig>(std::move(name));
  VisitFields([&](std::string_view field, auto access) {
    const auto found = in.find(field);
    if (found != in.end()) config_json::Read(*found, access(*config));
  });
  return config;
}

}  // namespace Match
