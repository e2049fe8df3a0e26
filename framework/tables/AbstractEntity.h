#pragma once
// Base of every config table row: the row's `Id` (its "Id" column).

namespace Corvane {

struct AbstractEntity {
  int Id = 0;
};

}  // namespace Corvane
