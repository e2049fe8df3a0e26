#include "match/bindings/AudienceBinding.h"

#include <vector>

#include "match/audience/GuanZhongManager.h"
#include "match/audience/NetScripts.h"
#include "platform/lua/Class.h"

namespace Match {

void BindAudienceScriptClasses(::lua::LuaState& state) {
  // The list's element type, as components only.
  ::lua::Class<Guanzhong>(state, "Guanzhong").Base<engine::Behaviour>();
  // The goal net, as the court scene system's m_Nets: a component only.
  ::lua::Class<NetScripts>(state, "NetScripts").Base<engine::Behaviour>();
  ::lua::Class<GuanZhongManager>(state, "GuanZhongManager")
      .Base<engine::Behaviour>()
      .Method("SetGuanZhongInfo", &GuanZhongManager::SetGuanZhongInfo)
      .Property(
          "guanzhongs",
          [](const GuanZhongManager& m) {
            std::vector<Guanzhong*> spectators;
            for (const auto& one : m.guanzhongs) spectators.push_back(one.Get());
            return spectators;
          },
          [](GuanZhongManager& m, const std::vector<Guanzhong*>& spectators) {
            m.guanzhongs.assign(spectators.begin(), spectators.end());
          });
}

}  // namespace Match
