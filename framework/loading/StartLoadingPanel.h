#pragma once
// The start loading panel a build ships as its built-in resource "UI/StartLoadingPanel": the status
// and count lines ("m_Text/Txt_Show", "m_Text/Txt_Schedule"), the bar and its background
// ("Img_Schedule", "Img_ScheduleBG") and the console button ("Console_Button"), as AppView finds
// them. Instantiating it needs the UI component types registered (ui::RegisterComponentTypes).
#include <memory>

#include "platform/engine/Asset.h"

namespace Corvane {

[[nodiscard]] std::shared_ptr<engine::Prefab> StartLoadingPanelTemplate();

}  // namespace Corvane
