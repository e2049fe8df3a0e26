/*
 * Connects animation events to script calls and to a small animator state machine.
 * OnAnimationEvent looks the event's name up in a fixed table and runs the matching method. Most
 * of those methods forward to a named script function and drop its result; ChangeState instead
 * works on the animator and keeps its position in state between events.
 */
#include "presentation/timeline/CallLuaFunctionEffect.h"

#include <string_view>

#include "framework/util/Util.h"

namespace Presentation {
namespace {

void Call(std::string_view module, std::string_view function) {
  (void)Corvane::Util::CallMethod(module, function);
}

}  // namespace

void CallLuaFunctionEffect::PlayEffect() { Call("UIGetRewardOpenBox", "PlayEffect"); }
void CallLuaFunctionEffect::ShowItemInfo() {
  Call("UIGetRewardOpenBox", "ShowItemInfo");
  Call("UIGetRewardOpenBox", "PlayOpenOverEffect");
}
void CallLuaFunctionEffect::PlaySecondOpeningEffect() {
  Call("UIGetRewardOpenBox", "PlaySecondOpeningEffect");
}
void CallLuaFunctionEffect::PlayBox1Effect() { Call("UITreasureBoxCtrl", "PlayEffect1"); }
void CallLuaFunctionEffect::PlayBox2Effect() { Call("UITreasureBoxCtrl", "PlayEffect2"); }
void CallLuaFunctionEffect::JumpAni() { Call("UIGetRewardCtrl", "SetJump"); }
void CallLuaFunctionEffect::PlayTimelineByNewRole() { Call("UIGetRewardOpenBox", "PlayTimelineByNewRole"); }

// From the initial state 1 the calls give idle 1 (state becomes 0), idle 3 (2), idle 4 (0), idle 3
// (2) and so on; state 1 is not entered again from here.
void CallLuaFunctionEffect::ChangeState() {
  // Looked up on the first use and then kept. Without an animator the method returns before state
  // moves, so the cycle does not advance.
  if (!ani) ani = GetComponent<engine::Animator>();
  engine::Animator* animator = ani.Get();
  if (animator == nullptr) return;
  if (state == 0) {
    animator->SetBool("IsIdle3", true);
    animator->SetBool("IsIdle4", false);
    animator->SetBool("IsIdle1", false);
    state = 2;
  } else if (state == 1) {
    animator->SetBool("IsIdle1", true);
    state = 0;
  } else {
    animator->SetBool("IsIdle3", false);
    animator->SetBool("IsIdle4", true);
    animator->SetBool("IsIdle1", false);
    state = 0;
  }
}

void CallLuaFunctionEffect::OnAnimationEvent(const engine::AnimationEvent& event) {
  using Operation = void (CallLuaFunctionEffect::*)();
  struct Entry {
    std::string_view name;
    Operation operation;
  };
  // These strings must match the function names stored in the animation events exactly, including
  // case.
  static constexpr Entry kOperations[] = {
      {"PlayEffect", &CallLuaFunctionEffect::PlayEffect},
      {"ShowItemInfo", &CallLuaFunctionEffect::ShowItemInfo},
      {"PlaySecondOpeningEffect", &CallLuaFunctionEffect::PlaySecondOpeningEffect},
      {"PlayBox1Effect", &CallLuaFunctionEffect::PlayBox1Effect},
      {"PlayBox2Effect", &CallLuaFunctionEffect::PlayBox2Effect},
      {"JumpAni", &CallLuaFunctionEffect::JumpAni},
      {"PlayTimelineByNewRole", &CallLuaFunctionEffect::PlayTimelineByNewRole},
      {"ChangeState", &CallLuaFunctionEffect::ChangeState},
  };
  for (const Entry& entry : kOperations)
    if (entry.name == event.functionName) (this->*entry.operation)();
}

}  // namespace Presentation
