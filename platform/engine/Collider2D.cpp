/*
 * Loads collider settings from a property map, the shared offset before each shape's own.
 */
#include "platform/engine/Collider2D.h"

#include <string>

namespace engine {

void CircleCollider2D::ReadProperties(const PropertyMap& p) {
  Collider2D::ReadProperties(p);
  radius_ = p.GetFloat("radius", radius_);
}

void PolygonCollider2D::ReadProperties(const PropertyMap& p) {
  Collider2D::ReadProperties(p);
  // Without a first point the current outline stays; otherwise it is replaced whole.
  if (!p.Has("points.0")) return;
  points_.clear();
  for (int i = 0;; ++i) {
    const std::string key = "points." + std::to_string(i);
    if (!p.Has(key)) break;
    points_.push_back(p.GetVector2(key, {}));
  }
}

}  // namespace engine
