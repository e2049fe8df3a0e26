#pragma once
// The small views around the hero carousel: a hero pick button (SelectRoleHead), the name label of
// a hero model (SelectRolePrefab), a player head on data pages (RoleDataHead) and the swipe that
// turns the shown hero model (RoleRoate). Their buttons call their handle, when alive, with the
// button's object. Main thread only.
#include <cstdint>
#include <string>

#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/lua/LuaRef.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace Lobby {

class SelectRoleHead : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> m_parent;
  engine::Ref<ui::Button> m_RoleButton;
  engine::Ref<ui::Image> m_HeadIcon;
  std::string m_RoleName;
  engine::Ref<ui::Text> m_RoleNameText;

  // When assigned.
  void SetHeadIco(const std::string& icon);
  // The text when assigned; stored.
  void SetRoleName(const std::string& name);
  // Read at click time.
  void SetRoleButtonOnClick(const ::lua::LuaFunction& func) { m_RoleButtonFunc = func; }
  [[nodiscard]] ui::Button* GetBtn() const noexcept { return m_RoleButton.Get(); }
  [[nodiscard]] engine::Transform* GetParent() const noexcept { return m_parent.Get(); }

 protected:
  void Start() override;

 private:
  ::lua::LuaFunction m_RoleButtonFunc;
};

// Hidden when created; keeps the camera of the object named "GUICamera" (none: logged).
class SelectRolePrefab : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> m_Role;  // the hero model the label belongs to
  engine::Ref<ui::Text> m_PlayerName;
  engine::Ref<ui::Text> m_RoleName;
  ::lua::LuaFunction m_Func;  // for the scripts
  float m_offest1 = 0.0f;
  float m_offest2 = 0.0f;
  std::int32_t m_RoleId = 0;
  engine::Ref<engine::GameObject> otherPlayerImg;
  engine::Ref<engine::GameObject> roomMasterPlayerImg;
  engine::Ref<engine::GameObject> quitRoomButton;
  engine::Ref<engine::GameObject> kickRoomButton;

  // Both texts needed; the player's name shows escaped.
  void SetPlayerName(const std::string& playerName, const std::string& roleName);
  void SetRoleTarget(engine::Transform* role) { m_Role = role; }
  void SetFootBaller(std::int32_t heroId) noexcept { m_RoleId = heroId; }
  [[nodiscard]] engine::Camera* GUICamera() const noexcept { return m_GUICamera.Get(); }

 protected:
  void Awake() override;

 private:
  engine::Ref<engine::Camera> m_GUICamera;
};

// Its button is wired at the first frame only when a handle is alive then: a handle given later
// is never called.
class RoleDataHead : public engine::Behaviour {
 public:
  engine::Ref<ui::Button> m_PlayerBtn;
  engine::Ref<ui::Image> m_HeadIcon;
  engine::Ref<ui::Image> m_HonorIco;
  engine::Ref<ui::Text> m_PlayerName;
  std::string m_StringName;
  engine::Ref<ui::Image> m_PlayerFrame;

  // Every element needed.
  void SetPlayerIcon(const std::string& icon);
  void SetHonorIcon(const std::string& icon);
  void SetPlayerFrame(const std::string& frame);
  // Shown escaped; stored plain.
  void SetPlayerName(const std::string& name);
  void SetOnClick(const ::lua::LuaFunction& func) { m_Onclick = func; }

 protected:
  void Start() override;

 private:
  ::lua::LuaFunction m_Onclick;
};

// Between the begin and the end of a drag, a single finger moving sideways turns the first child of
// `obj` about its own up axis, m_Speeds degrees per pixel against the movement. Two or more fingers
// do nothing.
class RoleRoate : public engine::Behaviour,
                  public ui::IBeginDragHandler,
                  public ui::IDragHandler,
                  public ui::IEndDragHandler {
 public:
  engine::Ref<engine::GameObject> obj;  // the model holder
  engine::Vector2 m_DragBeginPos;
  engine::Vector3 initialRot;  // Euler angles ResetRot restores
  engine::Vector3 initialSca;
  float m_Speeds = 0.5f;
  static inline RoleRoate* instance = nullptr;  // the last created one

  // The first child of `obj` back to initialRot and initialSca.
  void ResetRot();
  [[nodiscard]] bool IsDragging() const noexcept { return m_DragState; }

  void OnBeginDrag(ui::PointerEventData& data) override;
  void OnDrag(ui::PointerEventData& /*data*/) override {}
  void OnEndDrag(ui::PointerEventData& data) override;

  // "initialRot", "initialSca" (x,y,z), "m_Speeds".
  void ReadProperties(const engine::PropertyMap& p) override;

 protected:
  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
  void Update() override;

 private:
  [[nodiscard]] engine::Transform* Model() const;
  bool m_DragState = false;
};

}  // namespace Lobby
