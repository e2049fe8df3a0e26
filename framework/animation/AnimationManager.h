#pragma once
// The manager of named 2D skeletal animations for the scripts: its table of animated objects, one
// handler per scene object (what it plays now and what follows once that has played). The table is
// made empty with the manager; the playback that fills it comes with the lobby interface.
#include <cstdint>
#include <map>
#include <string>

#include "framework/facade/Base.h"
#include "platform/engine/GameObject.h"

namespace Corvane {

class AnimationManager : public Manager {
 public:
  struct AnimationHandler {
    engine::Ref<engine::GameObject> go;
    std::string currentAnim;
    std::string nextAnim;  // empty: the current one loops
  };

  // By the instance id of the animated object, so an entry never names another object.
  std::map<std::int64_t, AnimationHandler> animationHandlers;
};

}  // namespace Corvane
