/*
 * Builds the panel's node tree in code: UiNode turns a name, a component list and children into
 * one RectTransform node, and the template function nests such calls under a single root. Each
 * call makes a new prefab.
 */
#include "framework/loading/StartLoadingPanel.h"

#include <string>
#include <vector>

namespace Corvane {
namespace {

engine::PrefabNode UiNode(std::string name, std::vector<engine::PrefabComponent> components,
                          std::vector<engine::PrefabNode> children = {}) {
  engine::PrefabNode node;
  node.name = std::move(name);
  node.transformType = "RectTransform";
  node.components = std::move(components);
  node.children = std::move(children);
  return node;
}

}  // namespace

// "m_Text" has no component of its own and serves as the parent that gives the two text nodes
// their "m_Text/..." paths.
std::shared_ptr<engine::Prefab> StartLoadingPanelTemplate() {
  return std::make_shared<engine::Prefab>(
      "StartLoadingPanel",
      UiNode(
          "StartLoadingPanel", {},
          {UiNode("m_Text", {}, {UiNode("Txt_Show", {{"Text", {}}}), UiNode("Txt_Schedule", {{"Text", {}}})}),
           UiNode("Img_ScheduleBG", {{"Image", {}}}), UiNode("Img_Schedule", {{"Image", {}}}),
           UiNode("Console_Button", {{"Image", {}}, {"Button", {}}})}));
}

}  // namespace Corvane
