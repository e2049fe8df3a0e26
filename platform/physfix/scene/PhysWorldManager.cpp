/*
 * Ties scene components to the world through two tables indexed by the world's own collider and
 * body slots. AddBody creates the body on an object's first collider and counts colliders from
 * then on; RemoveBody releases the body when that count reaches zero. UpdateStep advances the
 * world, copies moved poses out, then delivers a copy of the step's contacts. Callbacks may remove
 * colliders, so ids are resolved again for each event.
 */
#include "platform/physfix/scene/PhysWorldManager.h"

#include <exception>

#include <spdlog/spdlog.h>

#include "platform/engine/GameObject.h"
#include "platform/physfix/scene/PhysCollider.h"
#include "platform/physfix/scene/PhysCollision.h"
#include "platform/physfix/scene/PhysEngineConversions.h"
#include "platform/physfix/scene/PhysRigidBody.h"
#include "platform/physfix/scene/PhysTransform.h"
#include "platform/physfix/scene/SyncedBehaviour.h"

namespace physfix {
namespace {

// Grows the table on demand; growth can move the elements, so the returned reference must not be
// kept across another call.
template <class Slot>
Slot& SlotAt(std::vector<Slot>& slots, std::uint32_t index) {
  if (slots.size() <= index) slots.resize(index + 1);
  return slots[index];
}

// One callback, isolated like the engine's hooks: an exception is logged and the others still run.
template <class Call>
void Deliver(SyncedBehaviour& behaviour, Call call) {
  try {
    call(behaviour);
  } catch (const std::exception& e) {
    spdlog::error("{} on '{}': synced callback failed: {}", behaviour.TypeName(), behaviour.GetGameObject()->GetName(), e.what());
  }
}

// Every live manager in creation order.
std::vector<PhysWorldManager*>& Live() {
  static std::vector<PhysWorldManager*> live;
  return live;
}

}  // namespace

PhysWorldManager::PhysWorldManager(const PhysConfig& config) : world_(config) { Live().push_back(this); }

PhysWorldManager::~PhysWorldManager() {
  // Components copy their settings out of world_ here, so this has to run while it still exists.
  ClearWorld();
  std::erase(Live(), this);
}

PhysWorldManager* PhysWorldManager::Current() noexcept { return Live().empty() ? nullptr : Live().back(); }

void PhysWorldManager::Init() {
  ClearWorld();
  world_.Random().Init();
}

PhysBodyId PhysWorldManager::BodyFor(engine::GameObject& object) {
  // Colliders of one object share its body; a count of zero marks a free slot.
  for (const BodyEntry& entry : bodies_) {
    if (entry.colliders > 0 && entry.object.Get() == &object) {
      return entry.id;
    }
  }
  PhysRigidBody* rigidBody = object.GetComponent<PhysRigidBody>();
  PhysTransform* transform = object.GetComponent<PhysTransform>();
  PhysBodyDef def = rigidBody ? rigidBody->Current() : PhysBodyDef{};
  // The pose in the settings is overwritten either way, so where the object stands now wins over a
  // position kept by the rigid body.
  if (transform) {
    def.position = transform->Position();
    def.rotation = transform->Rotation();
  } else {
    def.position = FromEngine(object.GetTransform()->Position());
    def.rotation = FromEngine(object.GetTransform()->Rotation()).Normalized();
  }
  const PhysBodyId id = world_.CreateBody(def);
  // The count starts at zero; AddBody raises it once the collider exists.
  SlotAt(bodies_, id.index) = {&object, transform, rigidBody, id, 0};
  if (rigidBody) {
    rigidBody->link_.Attach(this, id);
    world_.Body(id)->SetEnabled(rigidBody->IsActiveAndEnabled());
  }
  if (transform) transform->Attach(this, id);
  return id;
}

PhysColliderId PhysWorldManager::AddBody(PhysCollider& collider) {
  if (collider.Manager() == this && world_.Collider(collider.Id()) != nullptr) {
    return collider.Id();
  }
  engine::GameObject* object = collider.GetGameObject();
  if (object == nullptr) {
    return {};
  }
  // This may be the same manager, when the collider is still linked but its id no longer resolves.
  if (PhysWorldManager* other = collider.Manager()) {
    other->RemoveBody(collider);
  }
  const PhysBodyId body = BodyFor(*object);
  PhysColliderDef def = collider.Current();
  // Keeps the layer within 0 to 31, the bits of a 32-bit layer mask: layer 33 becomes 33 & 31 = 1.
  def.layer = static_cast<std::uint8_t>(object->GetLayer() & 31);
  const PhysColliderId id = world_.CreateCollider(body, def);
  world_.Collider(id)->SetEnabled(collider.IsActiveAndEnabled());
  SlotAt(colliders_, id.index) = &collider;
  ++bodies_[body.index].colliders;
  collider.link_.Attach(this, id);
  return id;
}

void PhysWorldManager::RemoveBody(PhysCollider& collider) {
  if (collider.Manager() != this) {
    return;
  }
  const PhysColliderId id = collider.Id();
  // The body id is read and the settings are copied back before DestroyCollider, because both need
  // the collider's state.
  const PhysBodyId body = world_.BodyOf(id);
  collider.link_.Detach();
  world_.DestroyCollider(id);
  colliders_[id.index] = {};
  // With two colliders on an object, the first removal takes the count from 2 to 1 and keeps the
  // body; the second reaches 0 and releases it.
  if (!body.IsNone() && --bodies_[body.index].colliders == 0) {
    ReleaseBody(bodies_[body.index]);
  }
}

void PhysWorldManager::ReleaseBody(BodyEntry& entry) {
  // Detaching comes before DestroyBody, since it copies settings and pose out of the body.
  if (PhysRigidBody* rigidBody = entry.rigidBody.Get()) rigidBody->link_.Detach();
  if (PhysTransform* transform = entry.transform.Get()) transform->Detach();
  world_.DestroyBody(entry.id);
  entry = {};
}

void PhysWorldManager::ClearWorld() {
  // Colliders are detached without lowering the counts, so the next loop still finds each body in
  // use and releases it.
  for (engine::Ref<PhysCollider>& ref : colliders_) {
    if (PhysCollider* collider = ref.Get()) collider->link_.Detach();
    ref = {};
  }
  for (BodyEntry& entry : bodies_) {
    if (entry.colliders > 0) ReleaseBody(entry);
  }
  world_.Clear();
}

void PhysWorldManager::UpdateStep() {
  // A nested step would refill dispatching_ while the loop below is still walking it.
  if (stepping_) {
    spdlog::error("PhysWorldManager: a step was asked for from inside a synced callback; refused");
    return;
  }
  stepping_ = true;
  world_.Step();
  for (const BodyEntry& entry : bodies_) {
    const PhysBodyState* body = entry.colliders > 0 ? world_.Body(entry.id) : nullptr;
    // Bodies that do not move keep the engine pose they already have.
    if (body == nullptr || !body->Moves()) {
      continue;
    }
    if (const PhysTransform* transform = entry.transform.Get()) {
      transform->SyncToEngine();
    } else if (engine::GameObject* object = entry.object.Get()) {
      object->GetTransform()->SetPosition(ToEngine(body->position));
      object->GetTransform()->SetRotation(ToEngine(body->rotation));
    }
  }
  dispatching_.assign(world_.Events().begin(), world_.Events().end());
  for (const PhysContactEvent& event : dispatching_) {
    Dispatch(event);
  }
  stepping_ = false;
}

void PhysWorldManager::Dispatch(const PhysContactEvent& event) {
  PhysCollider* a = FindCollider(event.a);
  PhysCollider* b = FindCollider(event.b);
  if (a == nullptr || b == nullptr) {
    return;  // one side left during an earlier callback
  }
  // Builds the event as seen by self and hands it to self's behaviours.
  const auto side = [&](PhysCollider& self, PhysCollider& other, bool otherIsB) {
    const PhysBodyId otherBody = world_.BodyOf(otherIsB ? event.b : event.a);
    PhysCollision collision;
    collision.collider = &other;
    collision.gameObject = other.GetGameObject();
    collision.rigidbody = FindRigidBody(otherBody);
    collision.transform = FindTransform(otherBody);
    if (event.kind != PhysContactKind::Exit) {
      // Event normals and velocities are a-to-b; each side sees the other coming toward it.
      collision.contacts[0] = {event.point, otherIsB ? -event.normal : event.normal};
      // If a rests and b moves at (-3, 0, 0), the event holds (-3, 0, 0): a is given that value
      // and b is given (3, 0, 0).
      collision.relativeVelocity = otherIsB ? event.relativeVelocity : -event.relativeVelocity;
    }
    for (SyncedBehaviour* behaviour : self.GetGameObject()->GetComponents<SyncedBehaviour>()) {
      // Checked just before each call, so a behaviour disabled by an earlier callback is skipped.
      if (!behaviour->IsActiveAndEnabled()) continue;
      Deliver(*behaviour, [&](SyncedBehaviour& s) {
        // Trigger callbacks receive only the other collider, without contact point or velocity.
        if (event.trigger) {
          switch (event.kind) {
            case PhysContactKind::Enter: s.OnSyncedTriggerEnter(other); break;
            case PhysContactKind::Stay: s.OnSyncedTriggerStay(other); break;
            case PhysContactKind::Exit: s.OnSyncedTriggerExit(other); break;
          }
          return;
        }
        switch (event.kind) {
          case PhysContactKind::Enter: s.OnSyncedCollisionEnter(collision); break;
          case PhysContactKind::Stay: s.OnSyncedCollisionStay(collision); break;
          case PhysContactKind::Exit: s.OnSyncedCollisionExit(collision); break;
        }
      });
    }
  };
  side(*a, *b, true);
  // The callbacks for a may have removed either collider; b is then not told of this event.
  if (FindCollider(event.a) != nullptr && FindCollider(event.b) != nullptr) {
    side(*b, *a, false);
  }
}

const PhysWorldManager::BodyEntry* PhysWorldManager::EntryOf(PhysBodyId id) const noexcept {
  // A live body is not enough: the slot must record this exact id, so a body created directly on
  // World() yields null.
  if (world_.Body(id) == nullptr || id.index >= bodies_.size() || bodies_[id.index].id != id) {
    return nullptr;
  }
  return &bodies_[id.index];
}

PhysCollider* PhysWorldManager::FindCollider(PhysColliderId id) const noexcept {
  if (world_.Collider(id) == nullptr || id.index >= colliders_.size()) {
    return nullptr;
  }
  PhysCollider* collider = colliders_[id.index].Get();
  // The component's own id must match as well, which rejects a slot whose collider is linked under
  // another id.
  return collider && collider->Id() == id ? collider : nullptr;
}

PhysRigidBody* PhysWorldManager::FindRigidBody(PhysBodyId id) const noexcept {
  const BodyEntry* entry = EntryOf(id);
  return entry ? entry->rigidBody.Get() : nullptr;
}

PhysTransform* PhysWorldManager::FindTransform(PhysBodyId id) const noexcept {
  const BodyEntry* entry = EntryOf(id);
  return entry ? entry->transform.Get() : nullptr;
}

}  // namespace physfix
