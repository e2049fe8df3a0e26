/*
 * Resolves two configured child paths to objects on waking; a reference that is already set is
 * kept, and an empty or unmatched path leaves its anchor null.
 */
#include "presentation/character/GetSkinChild.h"

#include "platform/engine/PropertyMap.h"

namespace Presentation {

void GetSkinChild::ReadProperties(const engine::PropertyMap& p) {
  hairPath_ = p.GetString("m_Hair", hairPath_);
  backPath_ = p.GetString("m_Back", backPath_);
}

void GetSkinChild::Awake() {
  const auto anchor = [this](const std::string& path) -> engine::GameObject* {
    const engine::Transform* at = path.empty() ? nullptr : GetTransform()->Find(path);
    return at ? at->GetGameObject() : nullptr;
  };
  if (!m_Hair) m_Hair = anchor(hairPath_);
  if (!m_Back) m_Back = anchor(backPath_);
}

}  // namespace Presentation
