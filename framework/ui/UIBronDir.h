#pragma once
namespace Corvane {

// How a panel enters and leaves the screen.
enum class UIBronDir { None = 0, FromLeft = 1, FromRight = 2, FromUp = 3, FromDown = 4, CenterToBig = 5 };

}  // namespace Corvane
