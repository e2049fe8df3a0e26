#pragma once
// Registers the UI component library by name (engine::ComponentTypes), so templates can carry its
// components with their editor fields: "EZGridLayout2D", "EZGridLayout3D", "EZScrollRect",
// "EZOutstand", "EZSizeDriver", "EZTransition", "EZTransition2", "EZTransformAnimation",
// "EZRectTransformAnimation", "EZGraphicColorAnimation".
namespace EZComponent {

void RegisterComponentTypes();

}  // namespace EZComponent
