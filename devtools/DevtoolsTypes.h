#pragma once
// Registers the developer tools' scene components by name (ComponentTypes), so templates can name
// them: "Flythrough", "BezierSpline", "BezierManager", "SplineDecorator".
namespace DevTools {

void RegisterComponentTypes();

}  // namespace DevTools
