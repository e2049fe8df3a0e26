/*
 * Fills the engine's type tables so that data can name the match's components, configuration kinds
 * and outline shader. The engine's own kinds go in first, then the match configuration, the view
 * and audience components, and last the shader. It creates no scene objects itself; it only makes
 * the names known.
 */
#include "match/MatchTypes.h"

#include <memory>

#include "match/audience/GuanZhongAI.h"
#include "match/audience/GuanZhongManager.h"
#include "match/audience/NetScripts.h"
#include "match/config/MatchConfigTypes.h"
#include "match/views/FootBallEffectScripts.h"
#include "match/views/FootBallManager.h"
#include "match/views/FootBallSmokeEffect.h"
#include "match/views/GoalAnimatorManager.h"
#include "match/views/RoleInit.h"
#include "match/views/RoleManager.h"
#include "match/views/ShootBallCheckAreaCollider.h"
#include "platform/engine/ComponentTypes.h"
#include "platform/engine/animation/AnimationTypes.h"
#include "platform/engine/physics/PhysicsTypes.h"
#include "platform/engine/rendering/RenderingTypes.h"
#include "platform/engine/rendering/Shader.h"

namespace Match {

void RegisterMatchTypes() {
  engine::RegisterAnimationTypes();
  engine::RegisterRenderingTypes();
  engine::RegisterPhysicsTypes();  // the hero model template carries a collider
  RegisterMatchConfigTypes();
  // The string is what data refers to, and it is independent of the C++ class name. A class can be
  // renamed freely, but changing its string leaves data that uses the old one without a match.
  engine::ComponentTypes::Register<RoleManager>("RoleManager");
  engine::ComponentTypes::Register<RoleInit>("RoleInit");
  engine::ComponentTypes::Register<FootBallManager>("FootBallManager");
  engine::ComponentTypes::Register<GoalAnimatorManager>("GoalAnimatorManager");
  engine::ComponentTypes::Register<FootBallSmokeEffect>("FootBallSmokeEffect");
  engine::ComponentTypes::Register<FootBallEffectScripts>("FootBallEffectScripts");
  engine::ComponentTypes::Register<Guanzhong>("Guanzhong");
  engine::ComponentTypes::Register<GuanZhongAI>("GuanZhongAI");
  engine::ComponentTypes::Register<GuanZhongManager>("GuanZhongManager");
  engine::ComponentTypes::Register<NetScripts>("NetScripts");
  engine::ComponentTypes::Register<ShootBallCheckAreaCollider>("ShootBallCheckAreaCollider");
  // The defaults are opaque black for the colour (alpha 1) and 0 for the width.
  engine::Shader::Register(std::make_shared<engine::Shader>(
      std::string(kOutlineShaderName),
      std::vector<engine::ShaderProperty>{
          {"_HaloOutlineColor", engine::ShaderPropertyType::Color, {0, 0, 0, 1}},
          {"_HaloOutlineWidth", engine::ShaderPropertyType::Float, {0, 0, 0, 0}},
      }));
}

}  // namespace Match
