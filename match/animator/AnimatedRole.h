#pragma once
// What a hero's animator states need of the role view on the same model: the role's player id,
// which their bus events carry. The role view implements it; a model without one reads as id 0.
#include <cstdint>

namespace Match {

class AnimatedRole {
 public:
  [[nodiscard]] virtual std::int32_t RolePlayerId() const noexcept = 0;

 protected:
  ~AnimatedRole() = default;
};

}  // namespace Match
