#pragma once
// Components live on a GameObject and share its lifetime. Behaviour adds the enabled flag, the
// lifecycle hooks and step routines.
//
// Hook order (all on the main thread, each call isolated: an exception is logged with the object's
// name and the frame goes on):
//   Awake         once, when the component first exists on an object active in the hierarchy
//                 (at AddComponent, or when an inactive object is first activated)
//   OnEnable      after Awake, and whenever it becomes enabled and active in the hierarchy again
//   Start         once, before its first FixedUpdate/Update; a component added during a frame's
//                 update is started (and first updated) in the next frame
//   FixedUpdate   every fixed step; Update every frame; LateUpdate every frame after all Updates
//   OnTransformChildrenChanged  when a child is added to this object, leaves it (reparented or
//                 destroyed) or moves among its siblings; only while active and enabled
//   OnDisable     when disabled, deactivated in the hierarchy or destroyed while enabled
//   OnDestroy     once when destroyed, if Awake ran
//   OnApplicationPause / OnApplicationFocus / OnApplicationQuit: to every active, enabled behaviour
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/PropertyMap.h"

namespace engine {

class GameObject;
class Transform;
class Coroutine;
class Routine;

class Component : public Object {
 public:
  [[nodiscard]] GameObject* GetGameObject() const noexcept { return gameObject_; }
  [[nodiscard]] Transform* GetTransform() const noexcept;
  [[nodiscard]] const std::string& GetTag() const noexcept;
  [[nodiscard]] bool CompareTag(std::string_view tag) const noexcept { return GetTag() == tag; }

  template <class T>
  [[nodiscard]] T* GetComponent() const;
  template <class T>
  [[nodiscard]] std::vector<T*> GetComponents() const;
  template <class T>
  [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  [[nodiscard]] T* GetComponentInParent() const;

  // Takes the settings a template gives it, before its Awake; unknown names are ignored.
  virtual void ReadProperties(const PropertyMap& /*properties*/) {}

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* gameObject_ = nullptr;
};

class Behaviour : public Component {
 public:
  [[nodiscard]] bool IsEnabled() const noexcept { return enabled_; }
  // Runs OnEnable / OnDisable at once when the object is active in the hierarchy.
  void SetEnabled(bool enabled);
  [[nodiscard]] bool IsActiveAndEnabled() const noexcept;

  // Starts a step routine owned by this behaviour: it runs at once up to its first wait. Refused
  // (logged, empty handle) when the object is inactive. Routines end when they return, when
  // stopped, when the object is deactivated and when the behaviour is destroyed.
  Coroutine StartCoroutine(Routine routine);
  void StopCoroutine(const Coroutine& routine);
  void StopAllCoroutines();

 protected:
  Behaviour() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The per-frame hooks of this base class only note that a behaviour does without them, so the
  // engine stops calling them; an override must not call these base versions.
  virtual void FixedUpdate() { unusedHooks_ |= kFixedUpdateHook; }
  virtual void Update() { unusedHooks_ |= kUpdateHook; }
  virtual void LateUpdate() { unusedHooks_ |= kLateUpdateHook; }
  // The GUI pass, after LateUpdate; draws through GUILayout.
  virtual void OnGUI() { unusedHooks_ |= kGUIHook; }
  virtual void OnTransformChildrenChanged() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class Engine;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool started_ = false;
  bool startQueued_ = false;
  static constexpr std::uint8_t kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4, kGUIHook = 8;
  std::uint8_t unusedHooks_ = 0;
  bool startedRoutines_ = false;  // any routine ever started (skips the routine scan on destroy)
  std::size_t engineIndex_ = 0;   // slot in the engine's behaviour list
};

}  // namespace engine

// Template bodies need GameObject (reached through Transform.h); keep them reachable from here.
#include "platform/engine/Transform.h"
