/*
 * Resolves the object paths a template gives into references to scene objects. ReadProperties only
 * stores the properties and Awake does the searching, so the properties must be read before Awake
 * runs.
 */
#include "match/config/FootballSceneObjectManager.h"

#include <spdlog/spdlog.h>

namespace Match {
namespace {

engine::GameObject* FindNamed(std::string_view path) {
  engine::GameObject* found = engine::GameObject::Find(path);
  if (found == nullptr) spdlog::error("FootballSceneObjectManager: no scene object \"{}\"", path);
  return found;
}

std::vector<engine::Ref<engine::GameObject>> FindList(std::string_view paths) {
  std::vector<engine::Ref<engine::GameObject>> found;
  while (!paths.empty()) {
    const std::size_t comma = paths.find(',');
    // A path that is not found takes no slot: if the first of "a,b" is missing, b becomes element
    // 0.
    if (engine::GameObject* object = FindNamed(paths.substr(0, comma))) found.emplace_back(object);
    // For "a,b" this drops "a,", then "b" has no comma and the rest is cleared, which ends the
    // loop.
    paths.remove_prefix(comma == std::string_view::npos ? paths.size() : comma + 1);
  }
  return found;
}

}  // namespace

void FootballSceneObjectManager::ReadProperties(const engine::PropertyMap& properties) { names_ = properties; }

void FootballSceneObjectManager::Awake() {
  if (names_.Has("redGoal")) redGoal = FindNamed(names_.GetString("redGoal"));
  if (names_.Has("blueGoal")) blueGoal = FindNamed(names_.GetString("blueGoal"));
  if (names_.Has("redGoalBrid")) redGoalBrid = FindList(names_.GetString("redGoalBrid"));
  if (names_.Has("blueGoalBrid")) blueGoalBrid = FindList(names_.GetString("blueGoalBrid"));
  if (names_.Has("footballNet")) footballNet = FindList(names_.GetString("footballNet"));
}

}  // namespace Match
