#pragma once
// An image that takes pointers only inside the circle of the CircleCollider2D on its object
// (ShapedImage): the centre is the object's world x and y plus the collider's offset (neither
// rotated nor scaled), taken to the screen through the event camera (world x and y are screen
// pixels without one); a pointer at most the collider's radius (unscaled) from it hits.
#include "lobby/components/ShapedImage.h"
#include "platform/engine/Collider2D.h"

namespace EZComponent::UI {

class EZCircleImage : public ShapedImage<engine::CircleCollider2D> {
 protected:
  [[nodiscard]] bool Inside(const engine::CircleCollider2D& circle, Vector2 point,
                            const engine::Camera* eventCamera) const override;
};

}  // namespace EZComponent::UI
