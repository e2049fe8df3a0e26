/*
 * Runs the small views around the hero choice: they copy script values into widgets, pass clicks
 * to script handles and turn the shown model by touch. For the turning, drag events only switch a
 * flag, and Update reads the touch itself while that flag is set.
 */
#include "lobby/views/HeroSelection.h"

#include <spdlog/spdlog.h>

#include "lobby/views/TileElements.h"
#include "lobby/widgets/ScriptClick.h"
#include "platform/engine/Input.h"
#include "platform/ui/RichText.h"

namespace Lobby {

void SelectRoleHead::SetHeadIco(const std::string& icon) {
  if (m_HeadIcon) m_HeadIcon->SetSprite(icon);
}

void SelectRoleHead::SetRoleName(const std::string& name) {
  if (m_RoleNameText) m_RoleNameText->SetText(name);
  m_RoleName = name;
}

void SelectRoleHead::Start() {
  (void)CallOnClick(m_RoleButton.Get(), this, &SelectRoleHead::m_RoleButtonFunc, ClickArgument::ButtonObject);
}

void SelectRolePrefab::Awake() {
  // Hiding the object does not end this method, so the camera lookup below still runs.
  GetGameObject()->SetActive(false);
  engine::GameObject* camera = engine::GameObject::Find("GUICamera");
  m_GUICamera = camera != nullptr ? camera->GetComponent<engine::Camera>() : nullptr;
  // Reached when no object has that name and also when the object has no Camera component;
  // GUICamera() then returns null.
  if (!m_GUICamera) spdlog::error("SelectRolePrefab on {}: no camera named GUICamera", GetGameObject()->GetName());
}

void SelectRolePrefab::SetPlayerName(const std::string& playerName, const std::string& roleName) {
  Need(m_PlayerName, "SelectRolePrefab.m_PlayerName").SetText(ui::RichText::Escape(playerName));
  Need(m_RoleName, "SelectRolePrefab.m_RoleName").SetText(roleName);
}

void RoleDataHead::SetPlayerIcon(const std::string& icon) { Need(m_HeadIcon, "RoleDataHead.m_HeadIcon").SetSprite(icon); }

void RoleDataHead::SetHonorIcon(const std::string& icon) { Need(m_HonorIco, "RoleDataHead.m_HonorIco").SetSprite(icon); }

void RoleDataHead::SetPlayerFrame(const std::string& frame) {
  Need(m_PlayerFrame, "RoleDataHead.m_PlayerFrame").SetSprite(frame);
}

void RoleDataHead::SetPlayerName(const std::string& name) {
  Need(m_PlayerName, "RoleDataHead.m_PlayerName").SetText(ui::RichText::Escape(name));
  m_StringName = name;
}

void RoleDataHead::Start() {
  // Checked once, so SetOnClick has to come before Start. SelectRoleHead differs: it wires its
  // button whether or not a handle is set.
  if (m_Onclick.IsAlive())
    (void)CallOnClick(m_PlayerBtn.Get(), this, &RoleDataHead::m_Onclick, ClickArgument::ButtonObject);
}

void RoleRoate::ReadProperties(const engine::PropertyMap& p) {
  initialRot = p.GetVector3("initialRot", initialRot);
  initialSca = p.GetVector3("initialSca", initialSca);
  m_Speeds = p.GetFloat("m_Speeds", m_Speeds);
}

// Looked up on each use, so a model swapped under `obj` is picked up without registering it. The
// result can be null, and callers test for that.
engine::Transform* RoleRoate::Model() const { return obj ? obj->GetTransform()->GetChild(0) : nullptr; }

void RoleRoate::ResetRot() {
  if (engine::Transform* model = Model()) {
    model->SetLocalEulerAngles(initialRot);
    model->SetLocalScale(initialSca);
  }
}

void RoleRoate::OnBeginDrag(ui::PointerEventData& data) {
  m_DragState = true;
  m_DragBeginPos = data.position;
}

void RoleRoate::OnEndDrag(ui::PointerEventData& /*data*/) { m_DragState = false; }

void RoleRoate::Update() {
  // The flag alone is not enough: a touch count of 0 leaves the model still too.
  if (!m_DragState || engine::Input::TouchCount() != 1) return;
  const engine::Touch touch = engine::Input::GetTouch(0);
  if (touch.phase != engine::TouchPhase::Moved) return;
  // With m_Speeds at 0.5, a finger moving 40 pixels to the right in this frame gives -0.5 * 40 =
  // -20 degrees.
  if (engine::Transform* model = Model()) model->Rotate(engine::Vector3::Up(), -m_Speeds * touch.deltaPosition.x);
}

}  // namespace Lobby
