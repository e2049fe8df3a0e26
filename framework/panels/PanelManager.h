#pragma once
// Creates and closes the UI panels the scripts drive. A panel is a template instantiated under one of
// the three layer canvases (or a parent the caller gives), moved in and out as its UIBase settings
// say, and given a LuaBehaviour so that the script module named after the panel takes it over. Keeps,
// per panel name, whether the scripts count the panel as open. Main thread only.
#include <string>
#include <utility>
#include <vector>

#include "framework/facade/Base.h"
#include "framework/panels/ViewLayer.h"
#include "platform/engine/Object.h"
#include "platform/lua/LuaRef.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace ui {
class RectTransform;
}

namespace Corvane {

class PanelManager : public Manager {
 public:
  static constexpr float m_Vector = 3000.0f;  // off-screen distance of the slides, parent's local units
  static constexpr int kUiLayer = 5;          // the scene layer the UI camera draws

  // Loads directory/name(+"Panel" on a layer) and opens it (see the header comment); `func`, when
  // alive, is called with the panel after the script module's "Awake". Null when the layer canvas or
  // the template is missing, or when a panel of that object name is already under the parent.
  engine::GameObject* CreatePanel(const std::string& name, engine::Transform* UIParent,
                                  const std::string& directory, ViewLayer layer, LoadMode mode,
                                  const ::lua::LuaFunction& func);
  // Sends the panel name + "Panel" on `layer` out: `func` (when alive) is called once it has left,
  // then the panel is destroyed. A panel without UIBase only gets `func` called and stays.
  void ClosePanel(const std::string& name, ViewLayer layer, const ::lua::LuaFunction& func);
  // Sets the open flag of a known name and tells DataManager.AddUI(name, state).
  void SetPanelState(const std::string& name, bool state);
  // Asks every open panel's controller (name + "Ctrl") to close, and UISettingPanel to hide its settings.
  void CloseAllUI();

  // The layer's parent transform; null (logged) when the layer canvas is not in the scene.
  [[nodiscard]] engine::Transform* LayerParent(ViewLayer layer);

  std::vector<std::pair<ViewLayer, engine::Ref<engine::Transform>>> m_LayerDic;  // in first-use order
  std::vector<engine::Ref<ui::RectTransform>> m_AllUI;                           // every panel created, once
  std::vector<std::pair<std::string, bool>> uiLayerDic;  // name -> open, insertion order

  void Awake() override;

 private:
  engine::Ref<engine::Transform> Parent;  // the layer parent of the latest creation on a layer
};

}  // namespace Corvane
