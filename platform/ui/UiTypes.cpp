/*
 * Fills the engine's type table with the UI components, where the template argument picks the
 * class and the string is the key that prefabs use, so renaming a class leaves its key as it was.
 */
#include "platform/ui/UiTypes.h"

#include "platform/engine/ComponentTypes.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"

namespace ui {

// A new component needs its header above and a line here before a prefab can name it. Selectable
// gets no entry of its own; Button, Toggle and Slider, which derive from it, do.
void RegisterComponentTypes() {
  using engine::ComponentTypes;
  ComponentTypes::Register<RectTransform>("RectTransform");
  ComponentTypes::Register<Canvas>("Canvas");
  ComponentTypes::Register<CanvasScaler>("CanvasScaler");
  ComponentTypes::Register<Image>("Image");
  ComponentTypes::Register<Text>("Text");
  ComponentTypes::Register<RawImage>("RawImage");
  ComponentTypes::Register<Button>("Button");
  ComponentTypes::Register<Toggle>("Toggle");
  ComponentTypes::Register<ToggleGroup>("ToggleGroup");
  ComponentTypes::Register<Dropdown>("Dropdown");
  ComponentTypes::Register<Slider>("Slider");
  ComponentTypes::Register<InputField>("InputField");
  ComponentTypes::Register<EventTrigger>("EventTrigger");
  ComponentTypes::Register<ScrollRect>("ScrollRect");
  ComponentTypes::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  ComponentTypes::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
  ComponentTypes::Register<GridLayoutGroup>("GridLayoutGroup");
  ComponentTypes::Register<LayoutElement>("LayoutElement");
  ComponentTypes::Register<Outline>("Outline");
  ComponentTypes::Register<Mask>("Mask");
  ComponentTypes::Register<EventSystem>("EventSystem");
}

}  // namespace ui
