/*
 * Adds page snapping to a scroll rectangle, run by a status value. A drag sets Dragging and its
 * release sets Coasting; LateUpdate waits for the speed to fall below the threshold, then picks
 * the nearest page and glides to it over the following frames. Arrival returns to Idle and reports
 * the page. A drag begun during the glide replaces the status, so that glide ends without an end
 * event.
 */
#include "lobby/components/EZScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Time.h"

namespace EZComponent::UI {
namespace {

// Five pages are 1 / 4 = 0.25 apart in normalised position. Fewer than two give 0, which Page
// avoids dividing by.
float Step(int count) { return count >= 2 ? 1.0f / static_cast<float>(count - 1) : 0.0f; }

// The page nearest to a normalised position, halves to even, within the pages there are.
int Page(float position, float step, int count) {
  if (count < 2) return 0;
  // With a step of 0.25, positions 0.375 and 0.625 (1.5 and 2.5 steps) both round to page 2. A
  // position dragged past the end, such as 1.2, rounds to 5 and is clamped to 4.
  const auto page = static_cast<int>(std::nearbyint(position / step));
  return std::clamp(page, 0, count - 1);
}

}  // namespace

Vector2 EZScrollRect::step() const noexcept { return {Step(m_HorizontalCount), Step(m_VerticalCount)}; }

void EZScrollRect::Start() {
  ScrollRect::Start();
  status = Status::Idle;
}

void EZScrollRect::OnBeginDrag(ui::PointerEventData& data) {
  ScrollRect::OnBeginDrag(data);
  status = Status::Dragging;
  onBeginScrollEvent.Invoke();
}

void EZScrollRect::OnEndDrag(ui::PointerEventData& data) {
  ScrollRect::OnEndDrag(data);
  status = Status::Coasting;
}

void EZScrollRect::LateUpdate() {
  // Runs first, so the checks below see the position and velocity the base class leaves for this
  // frame.
  ScrollRect::LateUpdate();
  if (status == Status::Repositioning) {
    lerp += engine::Time::DeltaTime();
    Reposition();
  } else if (status == Status::Coasting && Velocity().Magnitude() < m_InertialSpeedThreshold) {
    BeginReposition();
  }
}

void EZScrollRect::BeginReposition() {
  // Captured once; blending from this fixed start rather than the current position keeps the glide
  // linear in time.
  sourcePosition = NormalizedPosition();
  const Vector2 s = step();
  focusingX = Page(sourcePosition.x, s.x, m_HorizontalCount);
  focusingY = Page(sourcePosition.y, s.y, m_VerticalCount);
  reposition = {s.x * static_cast<float>(focusingX), s.y * static_cast<float>(focusingY)};
  inversedRepositionTime = m_RepositionTime > 0.0f ? 1.0f / m_RepositionTime : 0.0f;
  lerp = 0.0f;
  status = Status::Repositioning;
  // With no glide time the jump happens in this same call instead of waiting for the next
  // LateUpdate.
  if (m_RepositionTime <= 0.0f) Reposition();
}

void EZScrollRect::Reposition() {
  // With no time to take, the glide is already complete.
  const float t = m_RepositionTime > 0.0f ? engine::Mathf::Clamp01(lerp * inversedRepositionTime) : 1.0f;
  if (m_HorizontalCount >= 2) {
    SetHorizontalNormalizedPosition(engine::Mathf::LerpUnclamped(sourcePosition.x, reposition.x, t));
    // Read back after setting, so arrival is judged by the position the scroll rectangle actually
    // reports.
    distance.x = NormalizedPosition().x - reposition.x;
  } else {
    distance.x = 0.0f;
  }
  if (m_VerticalCount >= 2) {
    SetVerticalNormalizedPosition(engine::Mathf::LerpUnclamped(sourcePosition.y, reposition.y, t));
    distance.y = NormalizedPosition().y - reposition.y;
  } else {
    distance.y = 0.0f;
  }
  const double dx = distance.x;
  const double dy = distance.y;
  // Compares squared lengths, so the tolerance is 0.001. Until then the status stays Repositioning
  // and the next LateUpdate continues; an axis with fewer than two pages adds zero and cannot hold
  // it up.
  if (dx * dx + dy * dy > 0.000001) return;
  lerp = 0.0f;
  StopMovement();
  status = Status::Idle;
  // Invoked last, so nothing here overwrites state that a listener changes.
  onEndScrollEvent.Invoke(focusingX, focusingY);
}

void EZScrollRect::ReadProperties(const engine::PropertyMap& p) {
  ScrollRect::ReadProperties(p);
  m_HorizontalCount = p.GetInt("horizontalCount", m_HorizontalCount);
  m_VerticalCount = p.GetInt("verticalCount", m_VerticalCount);
  m_InertialSpeedThreshold = p.GetFloat("inertialSpeedThreshold", m_InertialSpeedThreshold);
  m_RepositionTime = p.GetFloat("repositionTime", m_RepositionTime);
}

}  // namespace EZComponent::UI
