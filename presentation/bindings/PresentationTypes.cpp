/*
 * Ties literal type names to component classes in one function that holds no state and returns
 * nothing. Each Register call passes a class as the template argument and its own name as the
 * string, so ComponentTypes can find the class from the text. One extra call has DepthOfFiled
 * register its shader alongside its type.
 */
#include "presentation/bindings/PresentationTypes.h"

#include "platform/engine/ComponentTypes.h"
#include "presentation/cameras/CMvcamManager.h"
#include "presentation/cameras/CameraSmoothFollow.h"
#include "presentation/cameras/CelebrateCamera.h"
#include "presentation/cameras/TargetGroupModeChangeCMvcam.h"
#include "presentation/character/GetSkinChild.h"
#include "presentation/effects/EffectBase.h"
#include "presentation/effects/EffectObjectBehaviours.h"
#include "presentation/effects/RongJie.h"
#include "presentation/screen/DepthOfFiled.h"
#include "presentation/screen/KeepOutLucency.h"
#include "presentation/screen/PostProcessingConf.h"
#include "presentation/timeline/BaiBuChuanYang1.h"
#include "presentation/timeline/CallLuaFunctionEffect.h"
#include "presentation/timeline/DyncmalAnimationClipAssetManager.h"
#include "presentation/timeline/TipTimeline.h"

namespace Presentation {

// A new component needs two edits in this file: its header among the includes above, because
// Register is instantiated with the class itself, and a line below with its name. No result is
// checked here, so a caller learns nothing about an individual registration.
void RegisterComponentTypes() {
  using engine::ComponentTypes;
  // The string, not the C++ identifier, is what data refers to. Renaming a class leaves existing
  // data working as long as its string stays; changing the string breaks whatever still uses the
  // old one.
  ComponentTypes::Register<CameraSmoothFollow>("CameraSmoothFollow");
  ComponentTypes::Register<CMvcamManager>("CMvcamManager");
  ComponentTypes::Register<TargetGroupModeChangeCMvcam>("TargetGroupModeChangeCMvcam");
  ComponentTypes::Register<CelebrateCamera>("CelebrateCamera");
  ComponentTypes::Register<KeepOutLucency>("KeepOutLucency");
  ComponentTypes::Register<DepthOfFiled>("DepthOfFiled");
  DepthOfFiled::RegisterShader();
  ComponentTypes::Register<PostProcessingConf>("PostProcessingConf");
  ComponentTypes::Register<GetSkinChild>("GetSkinChild");
  ComponentTypes::Register<RongJie>("RongJie");
  ComponentTypes::Register<Cover>("Cover");
  ComponentTypes::Register<YingZiQianFengEffect>("YingZiQianFengEffect");
  ComponentTypes::Register<ShootXuLi>("ShootXuLi");
  ComponentTypes::Register<ShiXueTieWeiEffect>("ShiXueTieWeiEffect");
  ComponentTypes::Register<JueMingZhuiJiEffect>("JueMingZhuiJiEffect");
  ComponentTypes::Register<BaiBuChuanYangEffect>("BaiBuChuanYangEffect");
  ComponentTypes::Register<ChanQiuEffect>("ChanQiuEffect");
  ComponentTypes::Register<SpeedLine>("SpeedLine");
  ComponentTypes::Register<FlamethrowerPointy>("FlamethrowerPointy");
  ComponentTypes::Register<uvAnimation>("uvAnimation");
  ComponentTypes::Register<MastAnimation>("MastAnimation");
  ComponentTypes::Register<MastAnimationEffect>("MastAnimationEffect");
  ComponentTypes::Register<AutoMove>("AutoMove");
  ComponentTypes::Register<Rotate>("Rotate");
  ComponentTypes::Register<ParticleAutoDestruction>("ParticleAutoDestruction");
  ComponentTypes::Register<ResetTrailRenderer>("ResetTrailRenderer");
  ComponentTypes::Register<InstanceObj>("InstanceObj");
  // Unusual spellings such as this one and DepthOfFiled are part of the name and must match letter
  // for letter.
  ComponentTypes::Register<DyncmalAnimationClipAssetManager>("DyncmalAnimationClipAssetManager");
  ComponentTypes::Register<NewRoleTimeline>("NewRoleTimeline");
  ComponentTypes::Register<WinTeamTimeline>("WinTeamTimeline");
  ComponentTypes::Register<BaiBuChuanYang1>("BaiBuChuanYang1");
  ComponentTypes::Register<CallLuaFunctionEffect>("CallLuaFunctionEffect");
}

}  // namespace Presentation
