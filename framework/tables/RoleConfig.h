#pragma once
// The hero ids the scripts name heroes by.

namespace Corvane {

struct RoleConfig {
  enum class RoleName { Dorrath = 1, Velmund = 2, Issary = 3, Kestrovan = 4 };
};

}  // namespace Corvane
