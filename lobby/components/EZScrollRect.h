#pragma once
// A scroll view that pages: the content's normalised range is split into a fixed grid of pages
// (horizontalCount by verticalCount; page i of n at i / (n - 1)). After a drag ends and the view
// has coasted below inertialSpeedThreshold (content units per second), it glides to the nearest
// page over repositionTime seconds of scaled time and raises onEndScrollEvent(x, y) with the
// page indices; a new drag abandons a glide without the event. Halves go to the even page; pages
// are kept within 0 .. count - 1, so an elastic view let go past its ends glides back to the
// first or last page. A repositionTime of 0 or less snaps at once, in the late update where the
// glide would start.
//
// Phases: Idle -> (drag begins) Dragging -> (drag ends) Coasting -> (slow enough, in a late
// update) Repositioning -> (within 0.001 of the page) Idle. The paging runs in LateUpdate after the
// scroll view's own, so the glide's position wins over the content's remaining velocity, which is
// cleared when the glide ends.
#include "platform/ui/Event.h"
#include "platform/ui/ScrollRect.h"

namespace EZComponent::UI {

using engine::Vector2;

class EZScrollRect : public ui::ScrollRect {
 public:
  enum class Status { Idle = 0, Dragging = 1, Coasting = 2, Repositioning = 3 };

  ui::Event<> onBeginScrollEvent;
  ui::Event<int, int> onEndScrollEvent;

  [[nodiscard]] int HorizontalCount() const noexcept { return m_HorizontalCount; }
  void SetHorizontalCount(int count) noexcept { m_HorizontalCount = count; }
  [[nodiscard]] int VerticalCount() const noexcept { return m_VerticalCount; }
  void SetVerticalCount(int count) noexcept { m_VerticalCount = count; }
  [[nodiscard]] float InertialSpeedThreshold() const noexcept { return m_InertialSpeedThreshold; }
  void SetInertialSpeedThreshold(float speed) noexcept { m_InertialSpeedThreshold = speed; }
  [[nodiscard]] float RepositionTime() const noexcept { return m_RepositionTime; }
  void SetRepositionTime(float seconds) noexcept { m_RepositionTime = seconds; }
  [[nodiscard]] Status GetStatus() const noexcept { return status; }
  [[nodiscard]] int FocusingX() const noexcept { return focusingX; }
  [[nodiscard]] int FocusingY() const noexcept { return focusingY; }

  void OnBeginDrag(ui::PointerEventData& data) override;
  void OnEndDrag(ui::PointerEventData& data) override;

  // ScrollRect's, "horizontalCount", "verticalCount", "inertialSpeedThreshold", "repositionTime".
  void ReadProperties(const engine::PropertyMap& p) override;

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  // Per axis, the normalised distance between pages (0 with fewer than two pages).
  [[nodiscard]] Vector2 step() const noexcept;
  void BeginReposition();
  void Reposition();

  int m_HorizontalCount = 1;
  int m_VerticalCount = 1;
  float m_InertialSpeedThreshold = 500.0f;
  float m_RepositionTime = 0.3f;
  Status status = Status::Idle;
  int focusingX = 0;
  int focusingY = 0;
  Vector2 sourcePosition;
  Vector2 reposition;
  Vector2 distance;
  float inversedRepositionTime = 0.0f;
  float lerp = 0.0f;
};

}  // namespace EZComponent::UI
