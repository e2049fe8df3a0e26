/*
 * Measures a state's action in net frames, joining clip lengths from the hero's animator with the
 * frame number and frame length that the scripts report. Missing animation data yields 0 seconds,
 * whereas missing script data throws, which ends the running hook.
 */
#include "framesync/roles/SyncRoleStateAbstract.h"

#include <cmath>
#include <string>

#include "framesync/ScriptNumber.h"
#include "framesync/math/FixedNumber.h"
#include "framesync/roles/CtrlBase.h"
#include "framework/util/Util.h"

namespace FrameSync {

int SyncRoleStateAbstract::GetCurNetFrame() {
  const auto result = Corvane::Util::CallMethod("RoomFrameManager", "GetCurNetFrame");
  const FixedNumber* frame = nullptr;
  // An empty result, a value that is no native object and an object of another type all leave
  // `frame` null and end in the one throw below.
  if (result && !result->empty())
    if (const auto* object = result->front().TryGet<::lua::NativeObject>()) frame = object->As<FixedNumber>();
  if (frame == nullptr)
    throw SyncNetScriptError("RoomFrameManager.GetCurNetFrame did not return a FixedNumber");
  return frame->ToInt();
}

float SyncRoleStateAbstract::GetAnimationClipTime(std::string_view clipName) const {
  const CtrlBase* ctrl = CurrRoleFSMMgr != nullptr ? CurrRoleFSMMgr->CurrRoleCtrl() : nullptr;
  const engine::Animator* anim = ctrl != nullptr ? ctrl->m_anim.Get() : nullptr;
  const auto& controller = anim != nullptr ? anim->GetRuntimeAnimatorController() : nullptr;
  if (controller == nullptr) return 0.0f;
  for (const auto& clip : controller->AnimationClips())
    if (clip != nullptr && clip->GetName() == clipName) return clip->Length();
  return 0.0f;
}

int SyncRoleStateAbstract::GetEndAnimationNetFrameNumber(std::string_view clipName) const {
  const auto seconds = CallForNumber("RoomFrameManager", "GetCurNetFrameFrequency");
  if (!seconds) throw SyncNetScriptError(seconds.Error());
  // A zero, negative or non-finite length would make the count meaningless (or undefined).
  if (!std::isfinite(seconds.Value()) || seconds.Value() <= 0.0f)
    throw SyncNetScriptError("net-frame length is not a positive number: " + std::to_string(seconds.Value()));
  // A 1.0 s clip at 0.066 s per frame gives 15.15, truncated to 15, plus 1 = 16. A clip that is
  // not found counts as 0 s and so gives 1 frame.
  return NetFramesOf(GetAnimationClipTime(clipName), seconds.Value());
}

}  // namespace FrameSync
