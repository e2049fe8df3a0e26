#pragma once
// UICanvasShootBallTowardLine: the shot line of the local role. In shot mode (no target) it runs
// from the pivot along the pad's direction, as long as the shot power asks (shootBallScale x the
// pad's reach, at least minShootBallLineLength), never past the first wall (layer "Wall") within
// shootCheckDis; in pass mode (a target and isPassBall) it keeps the pad's direction with the
// pass's distance as its length. A cast that meets no wall limits the line at shootCheckDis. A
// zero direction hides the line. Main thread only.
#include <memory>
#include <string_view>
#include <vector>

#include "match/hud/UICanvasPassBallLine.h"
#include "platform/engine/Color.h"
#include "platform/engine/rendering/Renderer.h"

namespace Match {

class UICanvasShootBallTowardLine : public UICanvasPassBallLine {
 public:
  static constexpr std::string_view kWallLayer = "Wall";
  static constexpr engine::Color kPassBallColor{7.0f / 255.0f, 191.0f / 255.0f, 16.0f / 255.0f, 1.0f};
  static constexpr engine::Color kShootBallColor{191.0f / 255.0f, 191.0f / 255.0f, 191.0f / 255.0f, 1.0f};

  engine::Vector3 shootDir;  // horizontal, as the pad gave it (not re-normalised)
  float shootCheckDis = 50.0f;
  engine::Vector3 shootLimitPos;  // where the last cast ended
  float shootBallScale = 0.0f;
  float minShootBallLineLength = 1.5f;
  bool isPassBall = false;
  engine::Ref<engine::Renderer> meshRenderer;
  std::vector<std::shared_ptr<engine::Material>> materials;  // meshRenderer's own copies
  engine::Color passBallColor = kPassBallColor;
  engine::Color shootBallColor = kShootBallColor;

  using UICanvasPassBallLine::ChangeState;
  // Shows or hides the line toward targetTran (or along the direction without one).
  void ChangeState(bool enable);
  // The direction's horizontal part; the pivot faces it at once. A zero direction hides the line.
  void SetShootDir(engine::Vector3 dir);
  // Pass colour (true) or shot colour on the first material copy.
  void SetColorPassBallOrShootBall(bool passBall);
  void SetShootBallScale(float scale) noexcept { shootBallScale = scale; }

  void FrameUpdate() override;

 protected:
  void Awake() override { TakeMaterials(); }

 private:
  void TakeMaterials();
  // shootLimitPos from a cast from `from` along shootDir.
  void CastForWall(engine::Vector3 from);
};

}  // namespace Match
