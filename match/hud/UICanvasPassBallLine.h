#pragma once
// UICanvasPassBallLine: a stretched line on the ground from its own position to a target, the
// building block of every HUD line (aiming, pass, give-me-ball, role-to-ball, stand position).
// While shown, each frame moves its end marker (selfTargetTrans) onto the target, stretches and
// turns its pivot (m_TranPoint) toward it and tiles the line's material by its length. Hidden
// until the first show. Main thread only.
//
// Layout: m_TranPoint's child 0's child 0 carries the line mesh, whose material has the vector
// "_Tiling".
#include <memory>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"
#include "platform/engine/rendering/Material.h"

namespace Match {

class UICanvasPassBallLine : public engine::Behaviour {
 public:
  static constexpr std::string_view kTilingProperty = "_Tiling";
  static constexpr float kLengthScale = 0.37f;  // pivot depth per world unit of length
  static constexpr float kTileLength = 7.0f;    // world units per texture repeat, before Acc

  engine::Ref<engine::Transform> targetTran;       // may be absent
  engine::Ref<engine::Transform> selfTargetTrans;  // the end marker
  float Acc = 2.0f;
  float m_Speed = 200.0f;
  engine::Ref<engine::Transform> m_TranPoint;
  std::shared_ptr<engine::Material> m_Mat;  // fetched on first need
  bool IsEnable = false;

  // Shows or hides the line. A target is stored and faced at once (horizontally); without one the
  // previous target stays.
  void ChangeState(bool enable, engine::Transform* target);
  // The frame's drawing while shown; the engine calls it every frame and scripts may too.
  virtual void FrameUpdate();

 protected:
  void Update() override { FrameUpdate(); }
  // The line's material from the mesh two levels under the pivot, when not yet known.
  void FetchMaterial();
  // Length, tiling, stretch and turn of the pivot toward the end marker.
  void Draw();
};

}  // namespace Match
