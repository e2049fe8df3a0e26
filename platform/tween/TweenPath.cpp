/*
 * Moves an object along straight segments by tweening one number, the share of the path covered,
 * from 0 to 1. ReadProperties parses the waypoints, Make copies them into a tween, and PointAlong
 * turns the share into a position.
 */
#include "platform/tween/TweenPath.h"

#include <memory>
#include <string_view>

#include <spdlog/spdlog.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/PropertyMap.h"
#include "platform/tween/PropertyTween.h"

namespace tween {

engine::Vector3 TweenPath::PointAlong(const std::vector<engine::Vector3>& line, float t) noexcept {
  if (line.empty()) return {};
  float total = 0.0f;
  for (std::size_t i = 1; i < line.size(); ++i) total += engine::Vector3::Distance(line[i - 1], line[i]);
  // A line without length, such as a single point, is settled here, before the walk below.
  if (t <= 0.0f || total <= 0.0f) return t >= 1.0f ? line.back() : line.front();
  float left = t * total;
  for (std::size_t i = 1; i < line.size(); ++i) {
    const float length = engine::Vector3::Distance(line[i - 1], line[i]);
    // With lengths 3 and 1, t = 0.75 leaves 3 units: the end of the first segment. Zero lengths
    // are passed over, since left is divided by length.
    if (left <= length && length > 0.0f) return engine::Vector3::LerpUnclamped(line[i - 1], line[i], left / length);
    left -= length;
  }
  return line.back();
}

void TweenPath::ReadProperties(const engine::PropertyMap& p) {
  TweenComponent::ReadProperties(p);
  if (!p.Has("wps")) return;
  wps.clear();
  std::string_view rest = p.Values().find("wps")->second;
  while (!rest.empty()) {
    const std::size_t end = rest.find(';');
    const std::string_view point = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    if (point.empty()) continue;
    // One point at a time through the map's own vector reading.
    const engine::PropertyMap one{{"p", std::string(point)}};
    // The fallback doubles as the sign of text that did not parse.
    constexpr engine::Vector3 kBad{1e30f, 1e30f, 1e30f};
    const engine::Vector3 v = one.GetVector3("p", kBad);
    if (v == kBad) {
      spdlog::warn("TweenPath: waypoint \"{}\" is not x,y,z; left out", point);
      continue;
    }
    wps.push_back(v);
  }
}

Tween TweenPath::Make() {
  engine::Transform* t = GetTransform();
  // The share of the way from 0 to 1; the line starts where the object is when the tween takes its
  // start value (after the delay).
  auto line = std::make_shared<std::vector<engine::Vector3>>();
  const engine::Ref<engine::Transform> moved(t);
  // The getter fills the line that the setter reads, hence the shared pointer; its empty() check
  // keeps the first start position if it runs again. The waypoints are copied, so later edits of
  // wps do not reach this tween.
  return To<float>(
      [line, moved, points = wps] {
        if (line->empty() && moved) {
          line->push_back(moved->Position());
          line->insert(line->end(), points.begin(), points.end());
        }
        return 0.0f;
      },
      [line, moved](float share) {
        if (moved) moved->SetPosition(PointAlong(*line, share));
      },
      1.0f, duration, t);
}

}  // namespace tween
