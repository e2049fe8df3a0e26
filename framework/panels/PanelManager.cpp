/*
 * Opens, animates and closes the script-driven panels and remembers which of them are open.
 * CreatePanel resolves a parent, loads the template, plays the entry motion and attaches the
 * script behaviour; ClosePanel finds the panel again by its object name and plays the exit motion.
 * The open flags in uiLayerDic are separate from this: CreatePanel adds a name as not open, and
 * SetPanelState and CloseAllUI change it afterwards. Layer canvases are looked up by scene name
 * and cached in m_LayerDic.
 */
#include "framework/panels/PanelManager.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "framework/behaviour/LuaBehaviour.h"
#include "framework/behaviour/ScriptCallback.h"
#include "framework/panels/PanelTemplate.h"
#include "framework/panels/PanelTypes.h"
#include "framework/ui/UIBase.h"
#include "framework/util/Util.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/PropertyTween.h"
#include "platform/ui/RectTransform.h"

namespace Corvane {
namespace {

using engine::Vector3;

// Where a sliding panel starts its entry and ends its exit; none for the other ways.
std::optional<Vector3> SlideOffset(UIBronDir way) {
  switch (way) {
    case UIBronDir::FromLeft:
      return Vector3{-PanelManager::m_Vector, 0, 0};
    case UIBronDir::FromRight:
      return Vector3{PanelManager::m_Vector, 0, 0};
    case UIBronDir::FromUp:
      return Vector3{0, PanelManager::m_Vector, 0};
    case UIBronDir::FromDown:
      return Vector3{0, -PanelManager::m_Vector, 0};
    default:
      return std::nullopt;
  }
}

// Moves (or scales) the panel to `to` with the default easing, replacing a motion still running, so
// a panel closed mid-entry leaves from where it is.
void Animate(engine::Transform* t, bool scale, Vector3 to, float seconds, std::function<void()> done = {}) {
  // The old motion has to go first, or two tweens would drive the same transform towards different
  // targets.
  tween::KillTweensOf(t);
  tween::Tween motion = scale ? tween::ScaleLocal(t, to, seconds) : tween::MoveLocal(t, to, seconds);
  if (done) motion.OnComplete(std::move(done));
}

void Enter(engine::GameObject* panel, const UIBase& settings) {
  engine::Transform* t = panel->GetTransform();
  // A panel from the left is put at x = -3000 and slides to zero in m_delay seconds; the centre
  // way grows from scale 0 to 1 instead. For other ways the panel stays where CreatePanel put it.
  if (const std::optional<Vector3> offset = SlideOffset(settings.m_BronWay)) {
    t->SetLocalPosition(*offset);
    Animate(t, false, Vector3::Zero(), settings.m_delay);
  } else if (settings.m_BronWay == UIBronDir::CenterToBig) {
    t->SetLocalScale(Vector3::Zero());
    Animate(t, true, Vector3::One(), settings.m_delay);
  }
}

// Calls `func` (when alive) and destroys the panel, at once or after the exit motion.
void Exit(engine::GameObject* panel, const UIBase& settings, const ::lua::LuaFunction& func) {
  // A Ref rather than the raw pointer, since the panel may be destroyed by other code while the
  // exit motion is still running.
  engine::Ref<engine::GameObject> target(panel);
  // The closure outlives this call when a motion runs, so it holds its own copy of func. The
  // target is tested after the callback because the script may have destroyed the panel itself.
  auto finish = [target, func] {
    CallScriptCallbackIfAlive(func, target.Get());
    if (target) engine::Object::Destroy(target.Get());
  };
  if (const std::optional<Vector3> offset = SlideOffset(settings.m_BronWay)) {
    Animate(panel->GetTransform(), false, *offset, settings.m_delay, finish);
  } else if (settings.m_BronWay == UIBronDir::CenterToBig) {
    // The shrink starts from full size even if the entry had not finished growing, whereas a slide
    // leaves from the current position.
    panel->GetTransform()->SetLocalScale(Vector3::One());
    Animate(panel->GetTransform(), true, Vector3::Zero(), settings.m_delay, finish);
  } else if (settings.m_BronWay == UIBronDir::None) {
    finish();
  }
}

}  // namespace

void PanelManager::Awake() {
  RegisterPanelComponentTypes();
  int found = 0;
  // Looking up each layer here also fills the cache. A canvas missing now is no lasting failure,
  // as LayerParent searches the scene again on the next call.
  for (const ViewLayer layer : kViewLayers)
    if (LayerParent(layer) != nullptr) ++found;
  spdlog::error("=====================================>>>>>>>>>>>>>>       m_LayerDic:  {}", found);
}

engine::Transform* PanelManager::LayerParent(ViewLayer layer) {
  // A cached entry counts only while its transform is alive; after a scene change the canvas may
  // be gone and is then searched for again.
  const auto it = std::ranges::find(m_LayerDic, layer, &decltype(m_LayerDic)::value_type::first);
  if (it != m_LayerDic.end() && it->second) return it->second.Get();
  const std::string canvas = std::string(ViewLayerName(layer)) + "Canvas";
  engine::GameObject* go = engine::GameObject::Find(canvas);
  if (go == nullptr) {
    spdlog::error("PanelManager: layer canvas {} is not in the scene", canvas);
    return nullptr;
  }
  // An entry whose canvas had died is refilled in place, so a layer keeps a single entry.
  if (it != m_LayerDic.end())
    it->second = go->GetTransform();
  else
    m_LayerDic.emplace_back(layer, go->GetTransform());
  return go->GetTransform();
}

engine::GameObject* PanelManager::CreatePanel(const std::string& name, engine::Transform* UIParent,
                                              const std::string& directory, ViewLayer layer, LoadMode mode,
                                              const ::lua::LuaFunction& func) {
  // These two names get no entry here, so SetPanelState ignores them and CloseAllUI passes them
  // by, unless other code adds them to the public list. Other names are entered once, without the
  // "Panel" suffix.
  if (name != "UIQuit" && name != "UIBG" &&
      std::ranges::find(uiLayerDic, name, &decltype(uiLayerDic)::value_type::first) == uiLayerDic.end())
    uiLayerDic.emplace_back(name, false);

  engine::Transform* parent = UIParent;
  std::string objectName = name;
  // Without a given parent, "UIBag" on NormalLayer becomes "UIBagPanel" under "NormalLayerCanvas".
  // With one, the layer is ignored and the object stays "UIBag", a name ClosePanel does not look
  // for, as it adds the suffix.
  if (parent == nullptr) {
    parent = LayerParent(layer);
    if (parent == nullptr) return nullptr;
    Parent = parent;
    objectName += "Panel";
  }
  // One panel of a name per parent: a second open would give two objects one script module drives.
  if (parent->Find(objectName) != nullptr) {
    spdlog::warn("CreatePanel: {} is already open", objectName);
    return nullptr;
  }
  const std::shared_ptr<engine::Prefab> prefab = LoadPanelTemplate(directory + "/" + objectName, mode);
  if (prefab == nullptr) return nullptr;

  engine::GameObject* panel = prefab->Instantiate(parent);
  // The name must be set before LuaBehaviour is added, since the script module is chosen by it;
  // the check for an open panel and ClosePanel search by it too.
  panel->SetName(objectName);
  panel->SetLayer(kUiLayer);
  panel->GetTransform()->SetLocalScale(Vector3::One());
  panel->GetTransform()->SetLocalPosition(Vector3::Zero());
  // Has to follow the reset of scale and position above, which would otherwise wipe out the
  // starting offset or the zero scale.
  if (const UIBase* settings = panel->GetComponent<UIBase>()) Enter(panel, *settings);
  panel->AddComponent<LuaBehaviour>();
  CallScriptCallbackIfAlive(func, panel);
  spdlog::warn("CreatePanel::>> {} {}", name, prefab->GetName());

  // A panel whose transform is not a RectTransform gives a null Ref and is left out of m_AllUI.
  engine::Ref<ui::RectTransform> rect(dynamic_cast<ui::RectTransform*>(panel->GetTransform()));
  if (rect && std::ranges::find(m_AllUI, rect) == m_AllUI.end()) m_AllUI.push_back(rect);
  return panel;
}

void PanelManager::ClosePanel(const std::string& name, ViewLayer layer, const ::lua::LuaFunction& func) {
  engine::Transform* parent = LayerParent(layer);
  engine::Transform* child = parent != nullptr ? parent->Find(name + "Panel") : nullptr;
  if (child == nullptr) return;
  engine::GameObject* panel = child->GetGameObject();
  if (const UIBase* settings = panel->GetComponent<UIBase>())
    Exit(panel, *settings, func);
  else
    CallScriptCallbackIfAlive(func, panel);
}

void PanelManager::SetPanelState(const std::string& name, bool state) {
  const auto it = std::ranges::find(uiLayerDic, name, &decltype(uiLayerDic)::value_type::first);
  // An unknown name changes nothing, and DataManager is not told.
  if (it == uiLayerDic.end()) return;
  it->second = state;
  const ::lua::LuaValue args[] = {::lua::LuaValue(name), ::lua::LuaValue(state)};
  (void)Util::CallMethod("DataManager", "AddUI", args);
}

void PanelManager::CloseAllUI() {
  // By position, re-reading the count: a controller's Close may open panels and add names.
  for (std::size_t i = 0; i < uiLayerDic.size(); ++i) {
    // Copies the pair on purpose: Close may append to uiLayerDic, and the reallocation would leave
    // a reference dangling.
    const auto [name, open] = uiLayerDic[i];
    // The settings entry is handled whatever its flag says, and the flag is left as it is.
    if (name == "UISetting") {
      (void)Util::CallMethod("UISettingPanel", "SetSettingActive");
    } else if (open) {
      (void)Util::CallMethod(name + "Ctrl", "Close");
      // Finds the entry again by name, so it still works if the list grew during Close.
      SetPanelState(name, false);
    }
  }
  spdlog::info("----------------------------------------->>>>关闭所有UI");
}

}  // namespace Corvane
