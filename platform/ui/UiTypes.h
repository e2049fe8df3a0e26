#pragma once
// Registers the UI component types by name (ComponentTypes), so prefabs can name them:
// "RectTransform", "Canvas", "CanvasScaler", "Image", "Text", "RawImage", "Button", "Toggle", "ToggleGroup",
// "Dropdown", "Slider", "InputField", "EventTrigger", "ScrollRect", "HorizontalLayoutGroup",
// "VerticalLayoutGroup", "GridLayoutGroup", "LayoutElement", "Outline", "EventSystem".
namespace ui {

void RegisterComponentTypes();

}  // namespace ui
