/*
 * Fills the two texts of a title: paths read from the properties are resolved to text components
 * on waking, and SetNameAndGoadText then writes into whichever of the two were found.
 */
#include "presentation/cameras/CelebrateCamera.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/PropertyMap.h"
#include "platform/ui/RichText.h"

namespace Presentation {
namespace {

// An empty or unmatched path gives null, which leaves the field unset and makes SetNameAndGoadText
// skip that text.
ui::Text* TextAt(const engine::Transform& root, const std::string& path) {
  const engine::Transform* at = path.empty() ? nullptr : root.Find(path);
  return at ? at->GetGameObject()->GetComponent<ui::Text>() : nullptr;
}

}  // namespace

void CelebrateCamera::ReadProperties(const engine::PropertyMap& p) {
  namePath_ = p.GetString("m_PlayerName_Text", namePath_);
  goalPath_ = p.GetString("m_PlayerGoInGoad_Text", goalPath_);
}

void CelebrateCamera::Awake() {
  // A text assigned beforehand wins over its path.
  if (!m_PlayerName_Text) m_PlayerName_Text = TextAt(*GetTransform(), namePath_);
  if (!m_PlayerGoInGoad_Text) m_PlayerGoInGoad_Text = TextAt(*GetTransform(), goalPath_);
}

void CelebrateCamera::SetNameAndGoadText(const std::string& name, const std::string& GoadIn) {
  // The name is the player's own choice; the goal text is the scripts'.
  if (ui::Text* text = m_PlayerName_Text.Get()) text->SetText(ui::RichText::Escape(name));
  if (ui::Text* text = m_PlayerGoInGoad_Text.Get()) text->SetText(GoadIn);
}

}  // namespace Presentation
