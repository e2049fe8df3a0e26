#pragma once
// The tie of a settings component (rigid body, collider) to its state in a manager's world: the
// settings live in the component until it joins, then in the world state (read and written
// there), and are copied back when it leaves.
#include <type_traits>

#include "platform/physfix/scene/PhysWorldManager.h"

namespace physfix {

template <class Def, class State, class Id>
class PhysWorldLink {
 public:
  explicit PhysWorldLink(Def def) noexcept : def_(def) {}

  [[nodiscard]] State* Resolve() const noexcept {
    if (manager_ == nullptr) {
      return nullptr;
    }
    if constexpr (std::is_same_v<Id, PhysBodyId>) {
      return manager_->World().Body(id_);
    } else {
      return manager_->World().Collider(id_);
    }
  }
  [[nodiscard]] Def Current() const noexcept {
    const State* state = Resolve();
    return state ? state->ToDef() : def_;
  }
  template <class Change>
  void Edit(Change change) {
    def_ = Current();
    change(def_);
    if (State* state = Resolve()) state->Assign(def_);
  }
  void Attach(PhysWorldManager* manager, Id id) noexcept {
    manager_ = manager;
    id_ = id;
  }
  void Detach() noexcept {
    def_ = Current();
    manager_ = nullptr;
    id_ = {};
  }
  [[nodiscard]] PhysWorldManager* Manager() const noexcept { return manager_; }
  [[nodiscard]] Id GetId() const noexcept { return id_; }

 private:
  Def def_;
  PhysWorldManager* manager_ = nullptr;
  Id id_;
};

}  // namespace physfix
