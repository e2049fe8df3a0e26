#pragma once
// NetScripts: the goal net, whose see-through level the match sets. At its first frame it collects
// every mesh renderer below its object, inactive ones included; TransparencySet(a) then gives each
// its own material on the shader "Transparent/Diffuse" with the colour's alpha a (red, green and
// blue kept). An alpha of 1 makes the net opaque again but keeps the shader. Main thread only.
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/rendering/Renderer.h"

namespace Match {

class NetScripts : public engine::Behaviour {
 public:
  static constexpr std::string_view kTransparentShader = "Transparent/Diffuse";

  std::vector<engine::Ref<engine::MeshRenderer>> renderer;

  void TransparencySet(float a);

 protected:
  void Start() override;
};

}  // namespace Match
