#pragma once
// Registers the UI component library by name (engine::ComponentTypes), so templates can carry its
// components with their editor fields: "EZGridLayout2D", "EZGridLayout3D", "EZScrollRect",
// "EZOutstand", "EZSizeDriver", "EZTransition", "EZTransition2", "EZTransformAnimation",
// "EZRectTransformAnimation", "EZGraphicColorAnimation", "EZCircleImage", "EZPolygonImage",
// "FaceToCamera", "DestroyByTime", "DestroyOnAwake"; and the shapes the images read,
// "CircleCollider2D" and "PolygonCollider2D".
namespace EZComponent {

void RegisterComponentTypes();

}  // namespace EZComponent
