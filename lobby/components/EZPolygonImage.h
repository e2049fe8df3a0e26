#pragma once
// An image that takes pointers only inside the outline of the PolygonCollider2D on its object
// (ShapedImage), by the even-odd rule: vertex i is the object's world x and y plus point i (not
// rotated, scaled or offset), taken to the screen as EZCircleImage does; each edge whose y range
// holds the pointer's y (both ends included) and crosses the pointer's row at an x not right of it
// counts, and an odd count hits. So a pointer level with a vertex is tested against both edges
// that meet there, and a horizontal edge on the pointer's row always counts (its crossing is not a
// number, which is not right of anything). No points: no hit.
#include <vector>

#include "lobby/components/ShapedImage.h"
#include "platform/engine/Collider2D.h"

namespace EZComponent::UI {

class EZPolygonImage : public ShapedImage<engine::PolygonCollider2D> {
 public:
  // Whether the check point's y lies between the two points' y values, both included, either order.
  [[nodiscard]] static bool CheckHorizontalIntersection(Vector2 checkPoint, Vector2 startPoint, Vector2 endPoint) noexcept;

 protected:
  [[nodiscard]] bool Inside(const engine::PolygonCollider2D& polygon, Vector2 point,
                            const engine::Camera* eventCamera) const override;

 private:
  mutable std::vector<Vector2> vertices_;  // scratch, kept between tests
};

}  // namespace EZComponent::UI
