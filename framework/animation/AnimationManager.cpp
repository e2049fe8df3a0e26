/*
 * Plays armature animations in two ways. PlayAnim drives the armature directly and stores nothing,
 * while ChangeAnim stores a handler per object, whose operator reports the end of the first
 * animation so that the second can start. Work that runs later finds its handler again by instance
 * id and serial, since the entry may have been erased or replaced by then.
 */
#include "framework/animation/AnimationManager.h"

#include <spdlog/spdlog.h>

#include "framework/behaviour/ScriptCallback.h"
#include "platform/engine/Coroutine.h"

namespace Corvane {
namespace {

// The serial protects a newer handler: if Remove saw serial 4 and ChangeAnim stores serial 5 in
// the same frame, 5 != 4 and the new entry stays.
engine::Routine ForgetAtEndOfFrame(std::map<std::int64_t, AnimationManager::AnimationHandler>* handlers,
                                   std::int64_t id, std::uint64_t serial) {
  co_await engine::WaitForEndOfFrame{};
  if (auto it = handlers->find(id); it != handlers->end() && it->second.serial == serial) handlers->erase(it);
}

}  // namespace

void AnimationManager::PlayAnim(engine::GameObject* go, const std::string& anim, int times,
                                const ::lua::LuaFunction& func) {
  auto* armature = go != nullptr ? go->GetComponent<skeletal2d::ArmatureComponent>() : nullptr;
  if (armature == nullptr) {
    spdlog::error("AnimationManager.PlayAnim: {} has no armature", go != nullptr ? go->GetName() : "null");
    return;
  }
  armature->StopAll();
  if (func.IsAlive()) {
    // Add returns the id only after the lambda is built, so the lambda shares a cell that is
    // filled in afterwards.
    auto id = std::make_shared<skeletal2d::CallbackList<const std::string&>::Id>(0);
    engine::Ref<skeletal2d::ArmatureComponent> owner(armature);
    *id = armature->complete.Add([func, id, owner](const std::string&) {
      if (owner) owner->complete.Remove(*id);
      CallScriptCallbackIfAlive(func);
    });
  }
  armature->Play(anim, times);
}

void AnimationManager::ChangeAnim(engine::GameObject* go, const std::string& curAnim, const std::string& nextAnim,
                                  AnimationType animationType) {
  StopAnim(go);
  if (go == nullptr || animationType != AnimationType::Armature) return;
  const std::int64_t id = go->GetInstanceId();
  AnimationHandler& handler = animationHandlers[id];
  // Serials are drawn from one counter for all objects and start at 1, so no two handlers share
  // one.
  handler = {std::make_unique<AnimOperatorArmature>(go), curAnim, nextAnim, ++lastSerial_};
  if (nextAnim.empty()) {
    handler.animationOperator->Play(curAnim, true);
    return;
  }
  handler.animationOperator->Play(curAnim, false);
  // Setting the callback after Play is enough, because the operator reads onComplete only when the
  // event fires.
  handler.animationOperator->AddOnCompleteListener([this, id, serial = handler.serial] {
    auto it = animationHandlers.find(id);
    if (it == animationHandlers.end() || it->second.serial != serial) return;
    it->second.animationOperator->Play(it->second.nextAnim, true);
    // Destroys the operator whose callback is running. Its destructor only stops listening, so the
    // loop just started plays on.
    animationHandlers.erase(it);
  });
}

void AnimationManager::StopAnim(engine::GameObject* go) {
  if (go == nullptr) return;
  auto it = animationHandlers.find(go->GetInstanceId());
  if (it == animationHandlers.end()) return;
  if (it->second.animationOperator) it->second.animationOperator->Stop();
  animationHandlers.erase(it);
}

void AnimationManager::Remove(engine::GameObject* go) {
  if (go == nullptr) return;
  auto it = animationHandlers.find(go->GetInstanceId());
  if (it == animationHandlers.end()) return;
  // Until the frame ends, FindHandler still returns the entry and StopAnim can still stop it.
  StartCoroutine(ForgetAtEndOfFrame(&animationHandlers, it->first, it->second.serial));
}

const AnimationManager::AnimationHandler* AnimationManager::FindHandler(const engine::GameObject* go) const {
  if (go == nullptr) return nullptr;
  auto it = animationHandlers.find(go->GetInstanceId());
  return it == animationHandlers.end() ? nullptr : &it->second;
}

}  // namespace Corvane
