/*
 * Binds the component names written in panel templates to their C++ types, after the UI toolkit
 * has registered its own; PanelManager runs this in Awake, ahead of the panels it creates.
 */
#include "framework/panels/PanelTypes.h"

#include "framework/behaviour/UIButtonEvent.h"
#include "framework/listview/RecordPrefabScripts.h"
#include "framework/listview/RoleBuyInfo.h"
#include "framework/ui/ButtonSound.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UIFrameWork.h"
#include "framework/ui/UIProperty.h"
#include "platform/engine/ComponentTypes.h"
#include "platform/ui/UiTypes.h"

namespace Corvane {

void RegisterPanelComponentTypes() {
  ui::RegisterComponentTypes();
  // The text is the key templates use, so renaming a class must not change it, and a new component
  // that templates name needs its own entry here.
  engine::ComponentTypes::Register<UIBase>("UIBase");
  engine::ComponentTypes::Register<UIButtonEvent>("UIButtonEvent");
  engine::ComponentTypes::Register<RoleBuyInfo>("RoleBuyInfo");
  engine::ComponentTypes::Register<RecordPrefabScripts>("RecordPrefabScripts");
  engine::ComponentTypes::Register<UIFrameWork>("UIFrameWork");
  engine::ComponentTypes::Register<UIProperty>("UIProperty");
  engine::ComponentTypes::Register<ButtonSound>("ButtonSound");
}

}  // namespace Corvane
