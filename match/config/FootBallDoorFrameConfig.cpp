/*
 * Turns the four goal corners into JSON text and back; both directions walk VisitFields, so a
 * corner listed there is saved and loaded alike.
 */
#include "match/config/FootBallDoorFrameConfig.h"

#include "match/config/ConfigJson.h"

namespace Match {

std::string FootBallDoorFrameConfig::Encode() const {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  VisitFields([&](const char* name, engine::Vector3 FootBallDoorFrameConfig::*field) {
    out[name] = config_json::Write(this->*field);
  });
  return out.dump();
}

std::shared_ptr<FootBallDoorFrameConfig> FootBallDoorFrameConfig::Decode(std::string name, std::string_view data) {
  const nlohmann::json in = nlohmann::json::parse(data);
  if (!in.is_object()) throw std::invalid_argument("a goal frame config is a JSON object");
  auto config = std::make_shared<FootBallDoorFrameConfig>(std::move(name));
  VisitFields([&](const char* field, engine::Vector3 FootBallDoorFrameConfig::*member) {
    // A corner that is present needs at least three numbers: [4, 0] throws at the third at(),
    // while a fourth element is ignored.
    if (const auto found = in.find(field); found != in.end()) config_json::Read(*found, (*config).*member);
  });
  return config;
}

}  // namespace Match
