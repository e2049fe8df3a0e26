// The utility library's raycasts: the engine's physics and the fixed-point physics package (the
// rest of Util is in Util.cpp and the files it names). Headless there is no scene view, so the
// editor's debug line of each cast is not drawn.
#include "framework/util/Util.h"
#include "platform/physfix/scene/PhysWorldManager.h"

namespace Corvane {

IsPhycastHit Util::Raycast(engine::Vector3 start, engine::Vector3 dir, float dis, int layer) {
  IsPhycastHit result;
  result.isRaycast = engine::Physics::Raycast(start, dir, result.hit, dis, layer);
  return result;
}

IsPhycastHitByFP Util::RaycastByFP(const physfix::PhysVector3& start, const physfix::PhysVector3& dir,
                                   physfix::PhysFixed dis, int layer) {
  // -100 is what the scripts pass for "the usual layers": everything but layer 2.
  constexpr int kScriptDefaultMask = -100;
  constexpr int kAllButIgnoreRaycast = -5;
  if (layer == kScriptDefaultMask) layer = kAllButIgnoreRaycast;
  IsPhycastHitByFP result;
  const physfix::PhysWorldManager* manager = physfix::PhysWorldManager::Current();
  if (manager == nullptr) return result;
  if (const auto hit = physfix::PhysRaycast::Raycast(*manager, start, dir, dis, layer)) {
    result.isRaycast = true;
    result.hit = *hit;
  }
  return result;
}

}  // namespace Corvane
