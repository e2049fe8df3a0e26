/*
 * Turns a battle game config into JSON text and back, with both directions walking the same
 * VisitFields list so that names and order are defined once.
 */
#include "match/config/BattleGameConfig.h"

#include <stdexcept>

#include "match/config/ConfigJson.h"

namespace Match {

std::string BattleGameConfig::Encode() const {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  auto& self = const_cast<BattleGameConfig&>(*this);  // the accessors give references; nothing is written
  VisitFields([&](const std::string& name, auto access) { out[name] = config_json::Write(access(self)); });
  return out.dump();
}

std::shared_ptr<BattleGameConfig> BattleGameConfig::Decode(std::string name, std::string_view data) {
  const nlohmann::json in = nlohmann::json::parse(data);
  if (!in.is_object()) throw std::invalid_argument("a battle game config is a JSON object");
  auto config = std::make_shared<BattleGameConfig>(std::move(name));
  VisitFields([&](const std::string& field, auto access) {
    const auto found = in.find(field);
    // Only names from VisitFields are looked up, so an unknown member such as "NPCPostion5" is
    // ignored rather than failing the load.
    if (found != in.end()) config_json::Read(*found, access(*config));
  });
  return config;
}

}  // namespace Match
