/*
 * Builds the fallback material on the first DefaultMaterial call and hands the same shared pointer
 * to later callers, so a change made through it reaches every graphic using it.
 */
#include "platform/ui/Graphic.h"

namespace ui {

const std::shared_ptr<engine::Material>& Graphic::DefaultMaterial() {
  static const std::shared_ptr<engine::Material> material = std::make_shared<engine::Material>(
      "Default UI Material",
      std::make_shared<engine::Shader>(
          "UI/Default",
          std::vector<engine::ShaderProperty>{{"_Color", engine::ShaderPropertyType::Color, {1, 1, 1, 1}},
                                              {"_MainTex", engine::ShaderPropertyType::Texture, {}}},
          engine::Shader::kTransparentQueue));
  return material;
}

}  // namespace ui
