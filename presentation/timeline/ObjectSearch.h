#pragma once
// Finding the scene objects that cut-scene tracks name.
#include <string_view>

#include "platform/engine/GameObject.h"

namespace Presentation {

// The object named `name` among `root` and all its descendants, inactive ones included: `root`
// first, then depth first; null when none.
[[nodiscard]] engine::GameObject* FindInHierarchy(const engine::Transform& root, std::string_view name);
// Under `root` when there is one, else the scene-wide search by name (active objects).
[[nodiscard]] engine::GameObject* FindNamed(const engine::Transform* root, std::string_view name);
// Logs the "not found" error the tracks report for a name.
void ReportMissing(std::string_view name);

}  // namespace Presentation
