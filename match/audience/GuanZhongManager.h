#pragma once
// GuanZhongManager: the spectators of a stand, which the scripts ask to cheer all at once
// (SetGuanZhongInfo: each starts a new random wait, however far its last one had gone). The
// scripts read and write the list. Main thread only.
#include <vector>

#include "match/audience/Guanzhong.h"

namespace Match {

class GuanZhongManager : public engine::Behaviour {
 public:
  std::vector<engine::Ref<Guanzhong>> guanzhongs;

  void SetGuanZhongInfo();
};

}  // namespace Match
