#pragma once
// Base of every scene object and component: a name, an instance id and a lifetime that weak
// references (Ref<T>) follow. Main thread only.
//
// Lifetime: Object::Destroy marks an object; it keeps working until the end of the current frame
// (or at once when no frame is running), then its hooks run, it is freed and every Ref to it reads
// null. Raw pointers handed out by the engine are valid until then; hold a Ref across frames.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Engine;


class Object;

// The shared cell a Ref reads: the object while it lives, null once it has been destroyed.
struct ObjectLink {
  Object* object = nullptr;
};

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  [[nodiscard]] const std::string& GetName() const noexcept { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // Unique for the process run, never 0.
  [[nodiscard]] std::int64_t GetInstanceId() const noexcept { return instanceId_; }
  // True from Destroy until the object is freed at the end of the frame.
  [[nodiscard]] bool IsDestroyPending() const noexcept { return destroyPending_; }
  // Readable type name for logs: the registered component name, else the demangled C++ name.
  [[nodiscard]] virtual std::string TypeName() const;

  // Destroys a game object (with its children and components) or a single component at the end of
  // the frame. Null and already-destroyed objects are ignored. A Transform cannot be destroyed
  // alone (logged); destroy its game object.
  static void Destroy(Object* object);
  // Destroys at once, hooks included, even inside a frame: for objects the caller made and owns (a
  // cut-scene's spawned instance, a build's scratch copies). Null, pending and Transform as Destroy.
  static void DestroyImmediate(Object* object);
  // Marks a root game object (or the root of the given object) as surviving scene loads.
  static void DontDestroyOnLoad(Object* object);

 protected:
  explicit Object(std::string name = {});

 private:
  friend class Engine;
  template <class T>
  friend class Ref;

  std::string name_;
  std::int64_t instanceId_;
  std::shared_ptr<ObjectLink> link_;
  bool destroyPending_ = false;
};

// Weak reference to an engine object: reads null once the object has been destroyed (at the end of
// the frame in which Destroy was called). Copyable, cheap; never keeps the object alive.
template <class T>
class Ref {
 public:
  Ref() noexcept = default;
  Ref(T* object) : link_(object ? static_cast<const Object*>(object)->link_ : nullptr) {}  // NOLINT: implicit like T*

  [[nodiscard]] T* Get() const noexcept { return link_ && link_->object ? static_cast<T*>(link_->object) : nullptr; }
  [[nodiscard]] explicit operator bool() const noexcept { return Get() != nullptr; }
  T* operator->() const noexcept { return Get(); }
  T& operator*() const noexcept { return *Get(); }
  [[nodiscard]] friend bool operator==(const Ref& a, const Ref& b) noexcept { return a.Get() == b.Get(); }
  [[nodiscard]] friend bool operator==(const Ref& a, const T* b) noexcept { return a.Get() == b; }

 private:
  std::shared_ptr<ObjectLink> link_;
};

}  // namespace engine
