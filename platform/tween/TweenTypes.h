#pragma once
// Registers the tweening library's scene components by name (ComponentTypes), so templates can name
// them: "TweenAnimation", "TweenPath".
namespace tween {

void RegisterComponentTypes();

}  // namespace tween
