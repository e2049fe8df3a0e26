#pragma once
// BattleGameConfig: the data asset of the default places and facings of four friendly and four
// opposing roles in scripted scenes, read only by the scripts. Its fields are named group + "Postion"
// + slot and group + "EulerAngle" + slot, the groups "Friendly", "NPC", "DefFriendly" and "DefNPC",
// slots 1 to 4, in that order (a group's slots, position before angle). The asset kind
// "battlegameconfig", JSON with one member per field; a field the file leaves out keeps its default.
// Vectors are (x, y, z), angles in degrees. Main thread only.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/engine/Asset.h"
#include "platform/engine/Vector3.h"

namespace Match {

class BattleGameConfig final : public engine::Asset {
 public:
  static constexpr std::string_view kBundleType = "battlegameconfig";
  static constexpr std::string_view kResourceName = "BattleGameConfig";
  static constexpr std::size_t kSlots = 4;

  struct Placement {
    engine::Vector3 position;
    engine::Vector3 euler;
  };
  using Group = std::array<Placement, kSlots>;
  explicit BattleGameConfig(std::string name = std::string(kResourceName)) : Asset(std::move(name)) {}

  Group Friendly{{{{34.93f, -1.51f, -0.26f}, {0, 90.4f, 0}},
                  {{34.9f, -1.51f, -4.58f}, {0, 0, 0}},
                  {{30.42f, -1.51f, -9.07f}, {0, 48.8f, 0}},
                  {{39.72f, -1.51f, -9.07f}, {0, -30.7f, 0}}}};
  Group NPC{{{{37.52f, -1.51f, 5.59f}, {0, 205.4f, 0}},
             {{31.363f, -1.51f, 5.59f}, {0, -226, 0}},
             {{29.99f, -1.51f, 8.96f}, {0, -226, 0}},
             {{39.81f, -1.51f, 8.96f}, {0, 205.4f, 0}}}};
  Group DefFriendly{{{{34.93f, -1.51f, -0.26f}, {0, 90.4f, 0}},
                     {{34.9f, -1.51f, 4.04f}, {0, 180, 0}},
                     {{30.18f, -1.51f, 8.38f}, {0, 131, 0}},
                     {{40.02f, -1.51f, 8.3f}, {0, -140, 0}}}};
  Group DefNPC{{{{37.68f, -1.51f, -6.2f}, {0, -40, 0}},
                {{31.22f, -1.51f, -6.28f}, {0, 40, 0}},
                {{30.15f, -1.51f, -9.49f}, {0, 40, 0}},
                {{39.62f, -1.51f, -9.26f}, {0, -40, 0}}}};

  // Calls visit(name, vector member access) for the 32 fields in declaration order.
  template <class Visit>
  static void VisitFields(Visit&& visit) {
    const std::pair<std::string_view, Group BattleGameConfig::*> groups[] = {
        {"Friendly", &BattleGameConfig::Friendly},
        {"NPC", &BattleGameConfig::NPC},
        {"DefFriendly", &BattleGameConfig::DefFriendly},
        {"DefNPC", &BattleGameConfig::DefNPC}};
    for (const auto& [name, group] : groups) {
      for (std::size_t slot = 0; slot < kSlots; ++slot) {
        const std::string n = std::to_string(slot + 1);
        visit(std::string(name) + "Postion" + n,
              [group, slot](BattleGameConfig& c) -> engine::Vector3& { return (c.*group)[slot].position; });
        visit(std::string(name) + "EulerAngle" + n,
              [group, slot](BattleGameConfig& c) -> engine::Vector3& { return (c.*group)[slot].euler; });
      }
    }
  }

  // Decode throws std::exception on malformed data (a member of the wrong type included).
  [[nodiscard]] std::string Encode() const;
  [[nodiscard]] static std::shared_ptr<BattleGameConfig> Decode(std::string name, std::string_view data);
};

}  // namespace Match
