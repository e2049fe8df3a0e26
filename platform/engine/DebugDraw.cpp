#include "platform/engine/DebugDraw.h"

#include "platform/engine/Engine.h"

namespace engine {
namespace {

struct DebugDrawState final : EngineExtension {
  std::int64_t frame = -1;  // the frame `lines` belong to
  std::vector<DebugLine> lines;
};

// The current frame's lines; an earlier frame's are dropped on first touch.
std::vector<DebugLine>& CurrentLines() {
  DebugDrawState& state = Engine::Current().Extension<DebugDrawState>();
  if (state.frame != Time::FrameCount()) {
    state.frame = Time::FrameCount();
    state.lines.clear();
  }
  return state.lines;
}

}  // namespace

void DebugDraw::DrawLine(Vector3 start, Vector3 end, Color color) { CurrentLines().push_back({start, end, color}); }

void DebugDraw::DrawRay(Vector3 start, Vector3 dir, Color color) { DrawLine(start, start + dir, color); }

const std::vector<DebugLine>& DebugDraw::Lines() { return CurrentLines(); }

}  // namespace engine
