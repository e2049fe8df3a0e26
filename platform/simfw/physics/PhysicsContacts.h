#pragma once
// PhysicsContacts: the singleton that keeps last tick's touching pairs, sorted, so enter / stay /
// exit survive frame copies and rollbacks. Created by PhysicsStepSystem on first use.
#include <cstdint>

#include "platform/simfw/frame/EntityHandle.h"
#include "platform/simfw/frame/HeapList.h"

namespace simfw {

class Frame;

enum class ContactKind : std::int32_t { Trigger = 0, Collision = 1 };

struct ContactPair {
  ContactKind kind;
  std::uint32_t reserved;
  EntityHandle entity;
  EntityHandle other;
};

struct PhysicsContacts {
  HeapList<ContactPair> pairs;
  std::uint32_t reserved;

  void ClearPointers(Frame& frame) noexcept;
};

}  // namespace simfw
